/*
 * Checks how outgoing messages become JSON, how must-send messages survive a round trip through
 * the cache, and how a login reply is read. Saving yields the text of the messages and a list of
 * their class names. Loading needs both, because the name decides which class a body is read into.
 * Broken input does not throw: loading returns what it could read and logs an error, so the tests
 * judge it by the size of the result and the recent log. The fixture pins the data folder, version
 * and log, which are global.
 */
#include "game/framework/network/MustSendQueueData.h"
#include "game/framework/network/NetJson.h"
#include "game/framework/network/Net_Login.h"
#include "game/framework/network/Net_Login_Result.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/player/DataManager.h"
#include "game/player/DefineValues.h"
#include "tests/support/NetTestSupport.h"

#include <gtest/gtest.h>

using namespace TrellFramework::Network;

namespace {

class NetworkRecords : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetPersistentDataPath(_dir.path());
        // The version is copied into each message and so into its JSON; the byte-exact test below
        // depends on this value.
        DefineValues::Version = 103;
        engine::Log::ClearRecent();
    }
    // Runs before _dir is destroyed, so the global path is dropped while the folder it points to
    // still exists.
    void TearDown() override { engine::Paths::Reset(); }
    testsupport::TempFolder _dir{"brannoch-netrecords"};
};

// Builds a message already in its cached state: the constructor's true makes it must-send, and
// IfNeedSetAsMustSend then marks it as coming from the failed cache.
std::shared_ptr<NetEvent> MustSend(int idx, std::string qv = "") {
    auto ev = std::make_shared<NetEvent>(true, Enum_NetMessageType::login, "/auth/login", nullptr, nullptr);
    ev->messageIdx = idx;
    ev->qv_uid = std::move(qv);
    ev->IfNeedSetAsMustSend();
    return ev;
}

}  // namespace

TEST_F(NetworkRecords, LoginBodyIsByteExactInMemberOrder) {
    Net_Login login(nullptr, nullptr);
    EXPECT_EQ(login.messageIdx, 0);
    EXPECT_EQ(login.version, 103);
    EXPECT_EQ(login.qv_uid, "");
    EXPECT_EQ(login.device, "android");
    EXPECT_FALSE(login.isMustSend);
    const std::string id = DefineValues::DeviceUniqueID();
    ASSERT_EQ(id.size(), 32u);
    login.messageIdx = 7;
    // The id appears twice, as device_id from the shared members and as deviceId near the end.
    // isMustSend is not written, so a saved message does not carry that flag.
    EXPECT_EQ(NetJson::ToJson(login),
              "{\"messageIdx\":7,\"messageType\":102,\"version\":103,\"uri\":\"/auth/login\",\"qv_uid\":\"\","
              "\"device_id\":\"" + id + "\",\"device\":\"android\",\"isFromFailedCache\":false,\"deviceId\":\"" + id +
                  "\",\"adID\":\"\"}");
}

TEST_F(NetworkRecords, MustSendMessagesCannotBeCancelledAndEnterTheCacheOnce) {
    int called = 0;
    NetEvent must(true, Enum_NetMessageType::login, "/auth/login", [&](const std::string&) { ++called; }, [&] { ++called; });
    EXPECT_FALSE(must.CancelCalling());
    EXPECT_TRUE(must.onSuccess && must.onFailed);
    // The first call flags the message and drops both callbacks; the second returns false because
    // the flag is already set. A caller can use the result to add a message to the cache just
    // once.
    EXPECT_TRUE(must.IfNeedSetAsMustSend());
    EXPECT_TRUE(must.isFromFailedCache);
    EXPECT_FALSE(must.onSuccess || must.onFailed);
    EXPECT_FALSE(must.IfNeedSetAsMustSend());

    NetEvent plain(false, Enum_NetMessageType::login, "/auth/login", [&](const std::string&) {}, [] {});
    // A non-zero count makes the reset visible: cancelling brings 2 back to 0 and clears the
    // callbacks.
    plain.retryCount = 2;
    EXPECT_FALSE(plain.IfNeedSetAsMustSend());
    EXPECT_TRUE(plain.CancelCalling());
    EXPECT_EQ(plain.retryCount, 0);
    EXPECT_FALSE(plain.onSuccess || plain.onFailed);
}

TEST_F(NetworkRecords, CacheIsWrittenInNumberOrderAndReadBack) {
    std::vector<std::string> types;
    EXPECT_EQ(MustSendQueueData::GetJSonString({}, types), "{\"eventList\":[]}");
    EXPECT_TRUE(types.empty());

    MustSendMap cache;
    auto login = std::make_shared<Net_Login>(nullptr, nullptr);
    login->messageIdx = 15236;
    login->qv_uid = "u1";
    login->isFromFailedCache = true;
    // 15236 goes in before 15235, so the order checked below comes from the map's keys and not
    // from insertion.
    cache.emplace(15236, login);
    cache.emplace(15235, MustSend(15235, "u1"));
    const std::string text = MustSendQueueData::GetJSonString(cache, types);
    EXPECT_EQ(types, (std::vector<std::string>{"NetEvent", "Net_Login"}));
    EXPECT_LT(text.find("15235"), text.find("15236"));

    // The names must stay in the same order as the bodies, since they are matched by position:
    // NetEvent for 15235, Net_Login for 15236.
    const MustSendMap back = MustSendQueueData::ToDic(text, NetJson::ToEventList(types));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back.at(15235)->ClassName(), "NetEvent");
    const auto* restored = dynamic_cast<const Net_Login*>(back.at(15236).get());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->qv_uid, "u1");
    EXPECT_TRUE(restored->isFromFailedCache);
    EXPECT_FALSE(restored->onSuccess || restored->onFailed);
    // Comparing the full JSON also catches a member lost on the way that the single checks above
    // do not look at.
    EXPECT_EQ(NetJson::ToJson(*back.at(15236)), NetJson::ToJson(*login));
    EXPECT_FALSE(engine::Log::Contains("Decryption error"));
}

TEST_F(NetworkRecords, BadCacheFilesKeepWhatWasReadAndLogTheError) {
    std::vector<std::string> types;
    MustSendMap cache{{15235, MustSend(15235)}, {15236, MustSend(15236)}};
    const std::string two = MustSendQueueData::GetJSonString(cache, types);
    // A map cannot hold one number twice, so the duplicate case needs a body it can list by hand.
    const std::string body = NetJson::ToJson(*MustSend(15235));

    struct Case {
        const char* name;
        std::string data;
        std::string types;
        // Messages expected to survive; above zero where good entries come before the bad one.
        std::size_t kept;
    };
    // With three names for two messages, both are read before the third name finds no body, so 2
    // stay. With an unknown second name the first message stays. A repeated number leaves one
    // entry. 1e20 is valid JSON but too large for the integer number, so nothing is kept.
    const Case cases[] = {
        {"three names, two messages", two, "{\"eventList\":[\"NetEvent\",\"NetEvent\",\"NetEvent\"]}", 2},
        {"a name outside the game", two, "{\"eventList\":[\"NetEvent\",\"std::filesystem::path\"]}", 1},
        {"a record that is not a message", two, "{\"eventList\":[\"NetErrorMessage\"]}", 0},
        {"the same number twice", NetJson::ToEventList({body, body}), "{\"eventList\":[\"NetEvent\",\"NetEvent\"]}", 1},
        {"data that is not JSON", "{\"eventList\":[", "{\"eventList\":[\"NetEvent\"]}", 0},
        {"types that are not JSON", two, "not json", 0},
        {"a member of the wrong type", NetJson::ToEventList({"{\"messageIdx\":\"15235\"}"}), "{\"eventList\":[\"NetEvent\"]}", 0},
        {"a number out of range", NetJson::ToEventList({"{\"messageIdx\":1e20}"}), "{\"eventList\":[\"NetEvent\"]}", 0},
        {"a body that is not an object", NetJson::ToEventList({"[1,2]"}), "{\"eventList\":[\"NetEvent\"]}", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, an error logged by an earlier case would satisfy the check for a later
        // one.
        engine::Log::ClearRecent();
        EXPECT_EQ(MustSendQueueData::ToDic(c.data, c.types).size(), c.kept);
        EXPECT_TRUE(engine::Log::Contains("Decryption error : ", engine::LogLevel::Error));
    }
    engine::Log::ClearRecent();
    EXPECT_TRUE(MustSendQueueData::ToDic(two, "").empty()) << "no type list: nothing, silently";
    EXPECT_FALSE(engine::Log::Contains("Decryption error"));
}

TEST_F(NetworkRecords, LoginResultReadsItsNestedRecord) {
    Net_Login_Result r;
    std::string error;
    // Unknown members such as extra are skipped, and members absent from the text do not make the
    // read fail.
    ASSERT_TRUE(NetJson::FromJson(R"({"result":true,"messageIdx":4,"error":0,"data":{"is_new":true},"extra":[1]})", r, error))
        << error;
    EXPECT_TRUE(r.result);
    EXPECT_EQ(r.messageIdx, 4);
    EXPECT_TRUE(r.data.is_new);
    EXPECT_EQ(r.ToString(), "result:True, msgIdx:4, qv_uid:0, fb_");
    // A 1 is not accepted as a bool, so a wrong type fails the whole read instead of being
    // converted.
    EXPECT_FALSE(NetJson::FromJson(R"({"data":{"is_new":1}})", r, error));
    EXPECT_FALSE(NetJson::FromJson("<html>", r, error));
}

TEST(DataManager, UserIdOfOutgoingMessagesIsAlwaysEmpty) { EXPECT_EQ(DataManager::GetQVUID(), ""); }
