/*
 * Runs the network client end to end against a game server started inside the test, from the cache
 * files on disk to the request bodies the server records. Boot stands for a start of the game and
 * reads the cache files, so a test that wants restored messages writes them first. Play then ticks
 * the runtime until a condition holds, since sending and callbacks happen during ticks. Restored
 * messages that carry a user id are replayed without further calls, while the tests call
 * StartNetworkThread before sending new ones. Shared state such as the reachability mode, the
 * paths and the server address is set in SetUp and put back in TearDown.
 */
#include "game/framework/network/NetworkClient.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/io/AtomicFile.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "game/framework/core/BuildSettings.h"
#include "game/framework/network/NetJson.h"
#include "game/framework/network/Net_Login.h"
#include "game/framework/network/NetworkMessageFunctions.h"
#include "game/framework/network/NetworkTemp.h"
#include "tests/support/NetTestSupport.h"
#include "tools/gameserver/GameServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace TrellFramework::Network;
using engine::LogLevel;
using engine::net::Reachability;

namespace {

class NetworkClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetPersistentDataPath(_dir.path());
        // The tests do not create this folder, so no config.json is found and the override below
        // is the one source of a server address.
        engine::Paths::SetAssetPath(_dir.path() / "no-assets");
        Reachability::SetMode(Reachability::Mode::ForceOnline);
        ASSERT_GT(_server.Start(), 0);
        TrellFramework::BuildSettings::SetServerUrlOverride(_server.BaseUrl());
        engine::Log::ClearRecent();
    }
    void TearDown() override {
        // The runtime goes first, so no game object is left to use the network. The HTTP client
        // closes its connections next, and the server stops last, with no client attached.
        _runtime.reset();
        engine::net::HttpClient::ShutdownShared();
        _server.Stop();
        TrellFramework::BuildSettings::Reset();
        Reachability::SetMode(Reachability::Mode::Auto);
        engine::Paths::Reset();
    }

    // A fresh run of the game: a new runtime, the client created and started.
    NetworkClient* Boot() {
        // Assigning the new runtime directly would build it while the old one still exists; the
        // reset makes the old one go away first.
        _runtime.reset();
        _runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>(0.02));
        NetworkClient* client = NetworkClient::Instance();
        // This tick runs the client's start, after which the core exists and the cache files have
        // been read.
        _runtime->Tick();
        return client;
    }
    // Returns whether `done` came true within the limit. With a condition that stays false it
    // simply lets the game run for that long.
    bool Play(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        return testsupport::PumpUntil(done, [this] { _runtime->Tick(); }, limit);
    }
    std::string File(std::string_view name) const {
        // The marker tells a file that was not written from one that was written empty.
        return engine::io::ReadFile(_dir.path() / std::string(name)).value_or("<missing>");
    }
    // Writes cache files holding logins numbered `indices`, all with user id `qv`; `change` may spoil some.
    void WriteCache(std::initializer_list<int> indices, const std::string& qv,
                    const std::function<void(NetEvent&)>& change = nullptr) {
        MustSendMap cache;
        for (int idx : indices) {
            auto ev = std::make_shared<Net_Login>(nullptr, nullptr);
            ev->messageIdx = idx;
            ev->qv_uid = qv;
            ev->isFromFailedCache = true;
            // The change is made before the event is stored, but the map key stays the given
            // number even if the event's own number is altered.
            if (change) change(*ev);
            cache.emplace(idx, ev);
        }
        std::vector<std::string> types;
        // This call also fills `types` with the class names, so it has to come before the type
        // list is written.
        const std::string data = MustSendQueueData::GetJSonString(cache, types);
        // A failed ASSERT leaves this helper but not the calling test, which would go on with
        // incomplete cache files.
        ASSERT_TRUE(engine::io::WriteFileAtomic(_dir.path() / "MustSendMessagesType.dat", NetJson::ToEventList(types)));
        ASSERT_TRUE(engine::io::WriteFileAtomic(_dir.path() / "MustSendMessages.dat", data));
    }

    testsupport::TempFolder _dir{"brannoch-netclient"};
    gameserver::GameServer _server;
    std::unique_ptr<engine::Runtime> _runtime;
};

bool GameLogHas(std::string_view fragment) { return engine::Log::Contains(fragment, LogLevel::Error); }

}  // namespace

TEST_F(NetworkClientTest, WithoutCacheFilesStartUpGoesOnAndFocusLossWritesEmptyLists) {
    NetworkClient* client = Boot();
    ASSERT_NE(client->Core(), nullptr);
    EXPECT_FALSE(client->IsSyncingOfflineData());
    // Losing focus writes both files even when nothing is waiting, so an empty list replaces
    // whatever an earlier run left.
    _runtime->SendApplicationFocus(false);
    EXPECT_EQ(File("MustSendMessages.dat"), "{\"eventList\":[]}");
    EXPECT_EQ(File("MustSendMessagesType.dat"), "{\"eventList\":[]}");
}

TEST_F(NetworkClientTest, MustSendMessageSurvivesAQuitAndIsReplayedFirst) {
    // Offline, the must-send message fails without reaching the server and moves to the
    // failed-message cache, which is what the wait for a size of 1 sees.
    Reachability::SetMode(Reachability::Mode::ForceOffline);
    NetworkClient* client = Boot();
    client->StartNetworkThread();
    client->SendToServer(std::make_shared<NetEvent>(true, Enum_NetMessageType::login, "/auth/login", nullptr, nullptr));
    ASSERT_TRUE(Play([&] { return client->Core()->GetFailedMsgQSize() == 1; }));
    _runtime->SendApplicationFocus(false);
    // Kept to show that the write on quit yields the same text as the write on focus loss, neither
    // losing the entry nor adding it twice.
    const std::string atFocusLoss = File("MustSendMessages.dat");
    _runtime->SendApplicationQuit();
    EXPECT_EQ(File("MustSendMessages.dat"), atFocusLoss) << "written on focus loss, rewritten on quit";
    EXPECT_EQ(File("MustSendMessagesType.dat"), "{\"eventList\":[\"NetEvent\"]}");
    const std::string data = File("MustSendMessages.dat");
    // An entry is itself a JSON text stored as a string inside the list, hence the escaped quotes.
    // 102 is the number under which the login kind is written.
    EXPECT_TRUE(data.starts_with("{\"eventList\":[\"{\\\"messageIdx\\\":15235,\\\"messageType\\\":102,")) << data;
    EXPECT_NE(data.find("\\\"isFromFailedCache\\\":true}\"]}"), std::string::npos);

    // The next start: the restored message leaves before a login sent at once.
    Reachability::SetMode(Reachability::Mode::ForceOnline);
    client = Boot();
    EXPECT_EQ(client->Core()->GetFailedMsgQSize(), 1);
    // The must-send counter resumes at the restored number, so a later must-send message does not
    // reuse 15235.
    EXPECT_EQ(client->Core()->Indexer(), 15235);
    client->StartNetworkThread();
    std::vector<bool> outcomes;
    // A login requested while the cached message waits is not put in line behind it: it is
    // reported as failed and does not reach the server.
    NetworkMessageFunctions::Net_Login([&](bool ok) { outcomes.push_back(ok); });
    ASSERT_TRUE(Play([&] { return client->Core()->GetFailedMsgQSize() == 0 && outcomes.size() == 1; }));
    EXPECT_EQ(outcomes[0], false) << "queued behind the cached message";
    NetworkMessageFunctions::Net_Login([&](bool ok) { outcomes.push_back(ok); });
    ASSERT_TRUE(Play([&] { return outcomes.size() == 2; }));
    EXPECT_TRUE(outcomes[1]);
    const auto bodies = _server.Bodies();
    ASSERT_EQ(bodies.size(), 2u);
    // Two bodies for three messages: the cached one comes first and the refused login is absent.
    EXPECT_NE(bodies[0].find("\"messageIdx\":15235"), std::string::npos);
    // The refused login had already taken number 1, so the second login carries 2. The comma in
    // the pattern keeps it from matching numbers such as 20.
    EXPECT_NE(bodies[1].find("\"messageIdx\":2,"), std::string::npos);
    _runtime->SendApplicationFocus(false);
    EXPECT_EQ(File("MustSendMessages.dat"), "{\"eventList\":[]}");
}

// A must-send message leaves only once nothing else is in flight; an ordinary one is not held back.
TEST_F(NetworkClientTest, AMustSendMessageWaitsWhileAnotherRequestIsInFlight) {
    _server.SetMode(gameserver::Mode::Delay);
    _server.SetDelay(std::chrono::milliseconds(800));
    NetworkClient* client = Boot();
    client->StartNetworkThread();
    bool firstDone = false;
    auto first = std::make_shared<NetEvent>(false, Enum_NetMessageType::login, "/auth/login",
                                            [&](const std::string&) { firstDone = true; }, nullptr);
    client->SendToServer(first);
    // The server must have received the first request before the second message is handed over, or
    // the test would not show that it waits.
    ASSERT_TRUE(Play([&] { return _server.RequestCount() == 1; }));
    client->SendToServer(std::make_shared<NetEvent>(true, Enum_NetMessageType::login, "/auth/login", nullptr, nullptr));
    // 200 ms is well inside the 800 ms delay, so the first request is still unanswered when the
    // count is checked.
    Play([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(_server.RequestCount(), 1) << "sent while the first was still in flight";
    EXPECT_FALSE(firstDone);
    // From here on requests are answered without the delay, so the second exchange ends quickly
    // once the first is done.
    _server.SetMode(gameserver::Mode::Ok);
    ASSERT_TRUE(Play([&] { return firstDone && _server.RequestCount() == 2; }));
    // The server counts a request on arrival, before its reply is handled. Waiting for the counter
    // to reach 0 lets the second exchange finish before tear-down.
    EXPECT_TRUE(Play([&] { return client->Core()->SendRecvCounter() == 0; }));
    const auto bodies = _server.Bodies();
    ASSERT_EQ(bodies.size(), 2u);
    // Must-send messages draw from a number range of their own that starts at 15235, apart from
    // ordinary ones that start at 1.
    EXPECT_NE(bodies[1].find("\"messageIdx\":15235"), std::string::npos) << bodies[1];
}

TEST_F(NetworkClientTest, RestoredMessagesWithAUserIdAreReplayedInOrder) {
    // The numbers are given in reverse; the replay has to follow the message number, not the order
    // of writing.
    WriteCache({15237, 15236}, "player-1");
    NetworkClient* client = Boot();
    // The stored user id is enough to start the replay during Boot, without StartNetworkThread or
    // an authentication result.
    EXPECT_TRUE(client->IsSyncingOfflineData());
    ASSERT_TRUE(Play([&] { return !client->IsSyncingOfflineData(); }));
    EXPECT_EQ(client->Core()->GetFailedMsgQSize(), 0);
    const auto bodies = _server.Bodies();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_NE(bodies[0].find("\"messageIdx\":15236"), std::string::npos);
    EXPECT_NE(bodies[1].find("\"messageIdx\":15237"), std::string::npos);
    EXPECT_NE(bodies[0].find("\"qv_uid\":\"player-1\""), std::string::npos);
}

// An entry that can never be sent is dropped with a log line; the sound ones go out in order and the
// next write of the files no longer holds the bad ones.
TEST_F(NetworkClientTest, RestoredEntriesThatCanNeverBeSentAreDroppedAndTheRestReplayed) {
    // Four of the six entries are spoiled, one rule each: 15237 lacks the cached mark, 15238 is a
    // ping, 15239 has an unknown kind and 15240 a path that begins with two slashes. 15236 and
    // 15241 stay sound, so a good entry stands on either side of the bad ones.
    WriteCache({15236, 15237, 15238, 15239, 15240, 15241}, "player-1", [](NetEvent& ev) {
        if (ev.messageIdx == 15237) ev.isFromFailedCache = false;
        if (ev.messageIdx == 15238) ev.messageType = Enum_NetMessageType::ping;
        if (ev.messageIdx == 15239) ev.messageType = static_cast<Enum_NetMessageType>(777);
        if (ev.messageIdx == 15240) ev.uri = "//elsewhere.example/steal";
    });
    NetworkClient* client = Boot();
    // The bad entries are sorted out while the files are read, before anything is sent: six minus
    // four leaves two.
    EXPECT_EQ(client->Core()->GetFailedMsgQSize(), 2);
    EXPECT_TRUE(GameLogHas("Unsent Net_Login 15237 dropped: it is not marked as a cached message"));
    EXPECT_TRUE(GameLogHas("Unsent Net_Login 15238 dropped: its kind 99"));
    EXPECT_TRUE(GameLogHas("Unsent Net_Login 15239 dropped: its kind 777"));
    EXPECT_TRUE(GameLogHas("Unsent Net_Login 15240 dropped: its path is not a plain path"));
    ASSERT_TRUE(Play([&] { return !client->IsSyncingOfflineData(); }));
    EXPECT_EQ(client->Core()->GetFailedMsgQSize(), 0);
    const auto bodies = _server.Bodies();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_NE(bodies[0].find("\"messageIdx\":15236"), std::string::npos);
    EXPECT_NE(bodies[1].find("\"messageIdx\":15241"), std::string::npos);
    // A new message is no longer held back.
    client->StartNetworkThread();
    // Empty means the callback has not run yet, which a plain bool could not tell from a reported
    // failure.
    std::optional<bool> outcome;
    NetworkMessageFunctions::Net_Login([&](bool ok) { outcome = ok; });
    ASSERT_TRUE(Play([&] { return outcome.has_value(); }));
    EXPECT_TRUE(*outcome);
    _runtime->SendApplicationFocus(false);
    EXPECT_EQ(File("MustSendMessages.dat"), "{\"eventList\":[]}");
}

TEST_F(NetworkClientTest, ThreeFailuresInARowEndTheReplay) {
    // The server answers with an error status, so the sends fail one after another. The replay
    // gives up after the third, and the fourth message is not tried.
    _server.SetMode(gameserver::Mode::ErrorStatusPlain);
    WriteCache({15236, 15237, 15238, 15239}, "player-1");
    NetworkClient* client = Boot();
    ASSERT_TRUE(client->IsSyncingOfflineData());
    ASSERT_TRUE(Play([&] { return !client->IsSyncingOfflineData(); }));
    EXPECT_EQ(client->Core()->ContinuousSendFailCount(), 3);
    EXPECT_EQ(client->Core()->GetFailedMsgQSize(), 4) << "still cached for the core's own flush";
}

TEST_F(NetworkClientTest, RestartOrEmptyIdDropsRestoredMessages) {
    for (const char* id : {"restart", ""}) {
        SCOPED_TRACE(id);
        // Without a stored user id the restored messages are held but not replayed; they wait for
        // the result of the device authentication.
        WriteCache({15236, 15237}, "");
        NetworkClient* client = Boot();
        EXPECT_FALSE(client->IsSyncingOfflineData()) << "waiting for an exchange that has no content";
        EXPECT_EQ(client->Core()->GetFailedMsgQSize(), 2);
        client->OnAuthDeviceComplete(id);
        EXPECT_TRUE(engine::Log::Contains(std::string("new qv_uid = ") + id, LogLevel::Error));
        // Both "restart" and an empty id discard the waiting messages and set the counter back to
        // 15234, so the next must-send message gets 15235 again.
        EXPECT_EQ(client->Core()->GetFailedMsgQSize(), 0);
        EXPECT_EQ(client->Core()->Indexer(), 15234);
        EXPECT_FALSE(client->IsSyncingOfflineData());
    }
    NetworkClient* client = Boot();
    WriteCache({15236}, "");
    // Boot has already read the cache, so a file written after it is picked up by this explicit
    // call.
    client->ProcessUnsentMessages();
    client->OnAuthDeviceComplete("temp-42");
    // An id other than "restart" is stamped on the waiting message, and that lets the replay
    // begin.
    EXPECT_EQ(client->Core()->MustSendSnapshot().at(15236)->qv_uid, "temp-42");
    EXPECT_TRUE(client->IsSyncingOfflineData());
}

TEST_F(NetworkClientTest, ForegroundLoginLogsItsOutcomeAndTheGamePlaysOn) {
    NetworkClient* client = Boot();
    client->StartNetworkThread();
    engine::GameObject::Create("NetworkTemp")->AddComponent<NetworkTemp>();
    // Gives the new component a tick to start before the focus event reaches it.
    _runtime->Tick();
    _runtime->SendApplicationFocus(true);
    ASSERT_TRUE(Play([&] { return engine::Log::Contains("Net_Login finish. IsSuccess? : True"); }));

    // Two quick returns: two logins with consecutive numbers.
    _runtime->SendApplicationFocus(true);
    _runtime->SendApplicationFocus(true);
    // The log still holds the line of the first login, so two more make three.
    ASSERT_TRUE(Play([&] { return engine::Log::Count("Net_Login finish. IsSuccess? : True") == 3; }));
    const auto bodies = _server.Bodies();
    ASSERT_EQ(bodies.size(), 3u);
    // Both are in flight at once, so they may arrive in either order.
    const std::string lastTwo = bodies[1] + bodies[2];
    EXPECT_NE(lastTwo.find("\"messageIdx\":2,"), std::string::npos);
    EXPECT_NE(lastTwo.find("\"messageIdx\":3,"), std::string::npos);

    TrellFramework::BuildSettings::Reset();  // no server configured
    _runtime->SendApplicationFocus(true);
    // With no server address the login still reports back, as a failure, and the reason is logged
    // as information, not as an error.
    ASSERT_TRUE(Play([&] { return engine::Log::Contains("Net_Login finish. IsSuccess? : False"); }));
    EXPECT_TRUE(engine::Log::Contains("no game server is configured", LogLevel::Info));
    // The extra ticks give a request that should not exist the time to show up; the server's count
    // stays at 3.
    for (int i = 0; i < 10; ++i) _runtime->Tick();
    EXPECT_EQ(_server.RequestCount(), 3);
}

TEST_F(NetworkClientTest, SuccessfulReplyThatIsNotALoginResultCountsAsFailure) {
    // The status is 200 but the body is not JSON. The core sees a completed exchange and leaves
    // its failure count alone; the login function rejects the content and reports false.
    _server.SetMode(gameserver::Mode::NotJson200);
    NetworkClient* client = Boot();
    client->StartNetworkThread();
    std::optional<bool> ok;
    NetworkMessageFunctions::Net_Login([&](bool r) { ok = r; });
    ASSERT_TRUE(Play([&] { return ok.has_value(); }));
    EXPECT_FALSE(*ok);
    EXPECT_TRUE(engine::Log::Contains("Net_Login reply is not a login result", LogLevel::Error));
    EXPECT_EQ(client->Core()->ContinuousSendFailCount(), 0) << "the exchange itself succeeded";
}

TEST_F(NetworkClientTest, OfflineLoginFailsWithoutARequest) {
    Reachability::SetMode(Reachability::Mode::ForceOffline);
    NetworkClient* client = Boot();
    client->StartNetworkThread();
    std::optional<bool> ok;
    NetworkMessageFunctions::Net_Login([&](bool r) { ok = r; });
    ASSERT_TRUE(Play([&] { return ok.has_value(); }));
    EXPECT_FALSE(*ok);
    EXPECT_EQ(_server.RequestCount(), 0);
}
