/*
 * Follows game events from AppEventManager to where they end up: an analytics or attribution SDK
 * taken from SdkRegistry, the JSON line files the desktop SDKs write, or a chat webhook. Some
 * tests install a recording SDK and read the events back from memory; others let the desktop SDKs
 * write and then parse their files. SDKs, settings, clock and launch state are process-wide, so
 * the fixture resets them around each test, and a test that plays a second launch has to reset the
 * launch state and reload the settings itself.
 */
#include "game/services/AppEventManager.h"

#include "game/framework/core/BuildSettings.h"
#include "game/player/DefineValues.h"
#include "game/services/AppEventForSingular.h"
#include "game/services/DesktopAnalyticsSdk.h"
#include "game/services/DesktopAttributionSdk.h"
#include "game/services/SDKInitializer.h"
#include "game/services/SdkRegistry.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/UtcClock.h"
#include "engine/net/HttpClient.h"

#include "tests/game/TestFolder.h"
#include "tests/support/NetTestSupport.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

using Json = nlohmann::ordered_json;

/// The lines of an event file, parsed.
std::vector<Json> Lines(const std::filesystem::path& file) {
    std::vector<Json> out;
    std::istringstream in(TestFolder::ReadPath(file));
    // Each line has to be a complete JSON document by itself: parse throws on a blank or cut-off
    // line, which fails the test.
    for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
    return out;
}

// The event names in file order, so one comparison checks which events were written, how many and
// in what order. The lookup is on a const object and cannot add a missing key, so each line must
// have a name.
std::vector<std::string> Names(const std::vector<Json>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l["name"]);
    return out;
}

/// Records what the game hands the analytics SDK.
class RecordingSdk final : public IAnalyticsSdk {
public:
    struct Event {
        std::string name;
        AppEventParams params;
    };
    explicit RecordingSdk(std::vector<Event>& events) : _events(events) {}
    // Answers at once, inside the call, and IsInitialized() is true from the beginning. Events
    // therefore reach the list without a runtime or a frame, unlike with the desktop SDK.
    void Init(std::function<void()> done, std::function<void(bool)>) override { done(); }
    bool IsInitialized() const override { return true; }
    // The name is copied into a string because a string_view does not own its text. The optional
    // value is not recorded, so tests using this SDK check names and parameters only.
    void LogAppEvent(std::string_view name, std::optional<float>, const AppEventParams& params) override {
        _events.push_back({std::string(name), params});
    }
    std::string AppId() const override { return "test"; }

private:
    // Only a reference to the test's own list, which lets the test read the events after the
    // registry has taken the SDK. Nothing may be logged here once that list is gone.
    std::vector<Event>& _events;
};

/// A scene component that starts the SDKs when it starts, as the login scene does.
class StartsSdks final : public engine::Component {
public:
    void Start() override { SDKInitializer::CreateSDKInitializer(); }
};

// Gives each test its own data folder, a fixed time and no installed SDK. With the slots set to
// null, the registry falls back to the desktop SDKs, which is what the file-reading tests rely on.
class AppEvents : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before anything is logged, because AnalyticsFile() looks for the event file in
        // this folder.
        engine::Paths::SetPersistentDataPath(folder.path());
        engine::Prefs::Reload();
        engine::UtcClock::SetFixedUnixSeconds(1'766'451'600);  // 2025-12-23 01:00:00 UTC
        SdkRegistry::SetAnalytics(nullptr);
        SdkRegistry::SetAttribution(nullptr);
        AppEventManager::ResetLaunch();  // a new process: whatever an earlier test left
    }
    // The overrides are static and would outlive the fixture, so each is undone here for the tests
    // that follow.
    void TearDown() override {
        SdkRegistry::SetAnalytics(nullptr);
        SdkRegistry::SetAttribution(nullptr);
        engine::UtcClock::UseSystem();
        engine::Prefs::Reload();
        engine::Paths::Reset();
    }
    std::filesystem::path AnalyticsFile() const { return folder.path() / std::string(DesktopAnalyticsSdk::kFileName); }

    /// One launch: a fresh runtime whose first scene starts the SDKs; plays `frames` frames.
    void Launch(int frames) {
        // The runtime is local, so each call begins with new scenes and objects. What carries over
        // from one launch to the next is the static state and the files in the folder.
        engine::Runtime runtime(std::make_unique<engine::ManualClock>(1.0 / 60));
        runtime.RegisterScene("LoginScene", [](engine::Scene&) {
            engine::GameObject::Create("LoginScene")->AddComponent<StartsSdks>();
        });
        runtime.LoadSceneNow("LoginScene");
        for (int i = 0; i < frames; ++i) {
            runtime.Tick();
            // Sampled after the tick, so entry 0 is the state at the end of the first frame.
            initAfterFrame.push_back(SDKInitializer::isInit);
        }
        runtime.Shutdown();
    }

    TestFolder folder;
    // One entry per frame played. Launch() appends and does not clear, so the entries of a second
    // launch follow those of the first.
    std::vector<bool> initAfterFrame;
};

}  // namespace

// The start-up path with the desktop SDK: it answers a frame later, the first launch reports the install,
// and the next launch (the settings store kept) reports only the start.
TEST_F(AppEvents, FirstLaunchReportsInstallOnceAndInitCompletesOnALaterFrame) {
    // The scene component starts the SDKs in the first frame and the answer arrives in the second,
    // hence false, true, true. Three frames also show that the state then holds.
    Launch(3);
    EXPECT_EQ(initAfterFrame, (std::vector<bool>{false, true, true}));
    auto lines = Lines(AnalyticsFile());
    EXPECT_EQ(Names(lines), (std::vector<std::string>{"APP_INSTALL", "PLAYER_LEVEL", "APP_START"}));
    EXPECT_EQ(lines[1]["params"], Json::parse(R"({"VALUE":1})"));
    EXPECT_TRUE(AppEventManager::IsFirstPlay());  // still the first launch, however often asked

    // Second launch: a new process would read the stored settings afresh.
    engine::Prefs::Reload();
    // Dropping the SDK and the launch state makes the next start-up run from the beginning in the
    // same process. The event file stays, so the later read finds the three old lines plus one new
    // APP_START.
    SdkRegistry::SetAnalytics(nullptr);
    AppEventManager::ResetLaunch();
    // Two frames are enough, as initialisation completes on the second.
    Launch(2);
    lines = Lines(AnalyticsFile());
    EXPECT_EQ(Names(lines), (std::vector<std::string>{"APP_INSTALL", "PLAYER_LEVEL", "APP_START", "APP_START"}));
    EXPECT_FALSE(AppEventManager::IsFirstPlay());
}

// Five calls leave two events. The reload between the second and third call plays a restart, so
// the third is held back by the stored flag and not by something remembered in memory.
TEST_F(AppEvents, OncePerInstallationEventsAreSentOnceEver) {
    std::vector<RecordingSdk::Event> events;
    SdkRegistry::SetAnalytics(std::make_unique<RecordingSdk>(events));
    AppEventManager::AppEvent_INVENTORY_EQUIP_MANUAL();
    AppEventManager::AppEvent_INVENTORY_EQUIP_MANUAL();
    engine::Prefs::Reload();  // a restart
    AppEventManager::AppEvent_INVENTORY_EQUIP_MANUAL();
    AppEventManager::AppEvent_INVENTORY_EQUIP_AUTO();
    AppEventManager::AppEvent_INVENTORY_EQUIP_AUTO();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "INVENTORY_EQUIP_MANUAL");
    EXPECT_EQ(events[1].name, "INVENTORY_EQUIP_AUTO");
    // The flag is kept in the settings under the event's own name, so renaming such an event would
    // let it be sent again on existing installations.
    EXPECT_EQ(engine::Prefs::GetInt("INVENTORY_EQUIP_MANUAL"), 1);
}

// Runs a table of calls against the recording SDK. Each row gives the call, the names it must
// produce and the parameters of the last event; a new catalogue event can be covered by adding a
// row.
TEST_F(AppEvents, CatalogueSendsEachEventWithItsNameAndParametersInOrder) {
    std::vector<RecordingSdk::Event> events;
    SdkRegistry::SetAnalytics(std::make_unique<RecordingSdk>(events));
    const AppEventParams one{{"VALUE", 1}};
    // The platform parameter is expected to read "android" even though the test runs on the
    // desktop. Rows use its single entry, android[0], as the last of their parameters, since order
    // counts in the comparison.
    const AppEventParams android{{"DEVICE_PLATFORM", std::string("android")}};
    struct Case {
        std::function<void()> send;
        std::vector<std::string> names;  // empty: nothing is sent
        AppEventParams params;           // of the last event
    };
    const Case cases[] = {
        {[] { AppEventManager::AppEvent_STAGE_PLAY(7); }, {"STAGE_PLAY"}, {{"VALUE", 7}}},
        {[] { AppEventManager::AppEvent_STAGE_FIRST(12); }, {"STAGE_FIRST"}, {{"VALUE", 12}}},
        {[] { AppEventManager::AppEvent_PLAYER_LEVEL(4); }, {"PLAYER_LEVEL"}, {{"VALUE", 4}}},
        {[] { AppEventManager::AppEvent_SKILL_USE(); }, {"SKILL_USE"}, one},
        {[] { AppEventManager::AppEvent_CRAFT_USE_ALL(); }, {"CRAFT_USE_ALL"}, one},
        {[] { AppEventManager::AppEvent_CRAFT_TYPE(Enum_EquipType::Sword); }, {"CRAFT_WEAPON"}, one},
        {[] { AppEventManager::AppEvent_CRAFT_TYPE(Enum_EquipType::Ring); }, {"CRAFT_RING"}, one},
        {[] { AppEventManager::AppEvent_CRAFT_TYPE(Enum_EquipType::None); }, {}, {}},
        {[] { AppEventManager::AppEvent_CRAFT_RING_LEVEL_5_STAGE(33); }, {"CRAFT_RING_LEVEL_5_STAGE"}, {{"VALUE", 33}}},
        {[] { AppEventManager::AppEvent_DUNGEON_ENTER(DungeonType::CRAFT_ABC); }, {"DUNGEON_ENTER_MATERIAL_A"}, one},
        {[] { AppEventManager::AppEvent_DUNGEON_ENTER(DungeonType::COIN); }, {"DUNGEON_ENTER_GOLD"}, one},
        {[] { AppEventManager::AppEvent_DUNGEON_ENTER(DungeonType::RUNE); }, {}, {}},
        {[] { AppEventManager::AppEvent_REWARD_AD_WATCHING_STARTED(Enum_AD_Step::AD_Not_Ready, Enum_AD_Type::bonus_coin); },
         {"REWARD_AD_WATCHING_STARTED"},
         {{"STEP", std::string("AD_Not_Ready")}, {"ACCESSED_BY", std::string("bonus_coin")}, android[0]}},
        {[] { AppEventManager::AppEvent_REWARD_AD_LOAD_FAILED(Enum_AD_Type::auto_skill); },
         {"REWARD_AD_LOAD_FAILED"},
         {{"ACCESSED_BY", std::string("auto_skill")}, android[0]}},
        {[] { AppEventManager::AppEvent_REWARD_AD_WAIT_POPUP("WAIT_STEP_2", Enum_AD_Type::offline_reward); },
         {"WAIT_STEP_2"},
         {{"ACCESSED_BY", std::string("offline_reward")}, android[0]}},
    };
    // The list is emptied before each call, so a row sees only its own events, and the index in
    // the message tells which row failed.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        events.clear();
        cases[i].send();
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.name);
        EXPECT_EQ(names, cases[i].names) << "case " << i;
        // back() on an empty list is undefined. Rows that send nothing stop at the name check,
        // which has also reported an event that failed to appear.
        if (!events.empty()) {
            EXPECT_EQ(events.back().params, cases[i].params) << "case " << i;
        }
    }
    events.clear();
    AppEventManager::AppEvent_PP_POPUP_FUNNEL_M_1("open");
    ASSERT_EQ(events.size(), 1u);
    ASSERT_EQ(events[0].params.size(), 3u);
    // The language can differ between machines, so only the key and its place as third parameter
    // are checked, not the value.
    EXPECT_EQ(events[0].params[2].first, "DEVICE_LANGUAGE");

    // Values outside the enum throw, whereas the known values None and RUNE in the table are
    // passed over silently.
    EXPECT_THROW(AppEventManager::AppEvent_CRAFT_TYPE(static_cast<Enum_EquipType>(9)), std::out_of_range);
    EXPECT_THROW(AppEventManager::AppEvent_DUNGEON_ENTER(static_cast<DungeonType>(-1)), std::out_of_range);
}

// Checks the text of a line first, then what happens to events sent before and during the SDK's
// start.
TEST_F(AppEvents, DesktopLinesKeepParameterOrderAndTheEventsOfTheStart) {
    // The exact line: name, parameters in the order given (not sorted), the time.
    EXPECT_EQ(DesktopAnalyticsSdk::EventLine("REWARD_AD_WATCHING_STARTED", std::nullopt,
                                             {{"STEP", std::string("AD_to_game")}, {"ACCESSED_BY", std::string("x")},
                                              {"A_LAST", 3}},
                                             "2025-12-23T01:00:00.000Z"),
              R"({"name":"REWARD_AD_WATCHING_STARTED","params":{"STEP":"AD_to_game","ACCESSED_BY":"x","A_LAST":3},)"
              R"("time":"2025-12-23T01:00:00.000Z"})");
    // A given value is written as valueToSum between the parameters and the time; the line above,
    // without a value, has no such key. Empty parameters still appear as an empty object.
    EXPECT_EQ(DesktopAnalyticsSdk::EventLine("E", 2.5f, {}, "t"), R"({"name":"E","params":{},"valueToSum":2.5,"time":"t"})");

    // Before the SDK is started nothing is written; while it starts, events wait for it.
    engine::Runtime runtime(std::make_unique<engine::ManualClock>(1.0 / 60));
    // Sent before Init, this event is dropped and not queued: the file read at the end holds one
    // line, and it is not SKILL_USE.
    AppEventManager::AppEvent_SKILL_USE();
    EXPECT_FALSE(std::filesystem::exists(AnalyticsFile()));
    // Init only begins the start. STAGE_PLAY, sent before the next frame, is held back, and the
    // tick below completes the start and writes it.
    SdkRegistry::Analytics().Init([] {}, [](bool) {});
    AppEventManager::AppEvent_STAGE_PLAY(3);
    EXPECT_FALSE(std::filesystem::exists(AnalyticsFile()));
    runtime.Tick();
    const auto lines = Lines(AnalyticsFile());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "STAGE_PLAY");
    EXPECT_EQ(lines[0]["time"], "2025-12-23T01:00:00.000Z");
}

TEST_F(AppEvents, AttributionEventsCarryTheDeviceIdAndTheirDictionaries) {
    engine::Runtime runtime(std::make_unique<engine::ManualClock>(1.0 / 60));
    // Needs the live runtime above, because the initializer is a component on a game object of its
    // own. The attribution SDK is ready straight away, without a tick.
    SDKInitializer::CreateSDKInitializer();
    ASSERT_NE(SDKInitializer::Instance(), nullptr);
    EXPECT_EQ(SDKInitializer::Instance()->gameObject().name(), "_SDKInitializer");
    EXPECT_TRUE(SdkRegistry::Attribution().IsInitialized());
    AppEventForSingular::SendADEventImpression("ad_impression", "rewarded");
    AppEventForSingular::SendADEvent("ad_click");
    const auto lines = Lines(folder.path() / std::string(DesktopAttributionSdk::kFileName));
    ASSERT_EQ(lines.size(), 2u);
    // The arguments are an array around one dictionary. An event without parameters still carries
    // the dictionary, empty, and not an empty array.
    EXPECT_EQ(lines[0]["args"], Json::parse(R"([{"af_ad_type":"rewarded"}])"));
    EXPECT_EQ(lines[1]["args"], Json::parse(R"([{}])"));
    EXPECT_EQ(lines[0]["customUserId"], DefineValues::DeviceUniqueID());
    // Without this the comparison above would also pass if both ids were empty.
    EXPECT_FALSE(DefineValues::DeviceUniqueID().empty());
    runtime.Shutdown();
}

// The chat webhook: its headers and body reach a loopback server; no URL, no request; the URL is
// never logged, not even when the post fails.
TEST_F(AppEvents, JandiPostsTheBodyToTheWebhookAndNeverLogsItsUrl) {
    // The handler runs on a server thread while the test reads the list on its own, so both sides
    // take this lock.
    std::mutex mutex;
    std::vector<httplib::Request> received;
    httplib::Server server;
    server.Post("/hook/secret-token", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        received.push_back(req);
        res.status = 200;
    });
    server.Post("/hook/refuses", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    // The system picks a free port. Binding before the thread starts makes the port known here,
    // and a failed bind leaves the test with no running thread to join.
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    // Listening blocks until the server is stopped, so it gets its own thread.
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // Points the game at a webhook through its configuration file. The reset comes last, so that
    // the next read of the settings finds the new file and not the earlier values.
    const auto useWebhook = [&](const std::string& url) {
        folder.Write("config.json", Json{{"webhookUrl", url}}.dump());
        engine::Paths::SetAssetPath(folder.path());
        TrellFramework::BuildSettings::Reset();
    };
    // Requests complete only while the client is polled, so this polls until none is pending and
    // returns whether that was reached.
    const auto pump = [] {
        return testsupport::PumpUntil([] { return engine::net::HttpClient::Shared().Pending() == 0; },
                                      [] { engine::net::HttpClient::Shared().Poll(); });
    };

    useWebhook("");
    // Starts the log afresh, so the search at the end covers just the messages of this test, those
    // of the successful post included.
    engine::Log::ClearRecent();
    AppEventManager::SendAppEventToJandi("NOTHING", std::nullopt, {{"a", 1}});
    EXPECT_EQ(engine::net::HttpClient::Shared().Pending(), 0u);

    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/hook/secret-token";
    useWebhook(url);
    AppEventManager::SendAppEventToJandi("STAGE_PLAY", 5.0f, {{"VALUE", 3}, {"ACCESSED_BY", std::string("bonus_coin")}});
    EXPECT_TRUE(pump());
    {
        std::lock_guard lock(mutex);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].get_header_value("Accept"), "application/vnd.tosslab.jandi-v2+json");
        EXPECT_EQ(received[0].get_header_value("Content-Type"), "application/json");
        // Each parameter becomes "KEY: value, " in the order given, and the last one keeps its
        // comma and space. The value 5.0 passed with the event does not appear in the body.
        EXPECT_EQ(received[0].body,
                  R"({"body":"Debug Log Trace","connectColor":"#FF9966","connectInfo":[{"title":"STAGE_PLAY",)"
                  R"("description":"VALUE: 3, ACCESSED_BY: bonus_coin, "}]})");
    }

    useWebhook("http://127.0.0.1:" + std::to_string(port) + "/hook/refuses");
    AppEventManager::SendAppEventToJandi("FAILS", std::nullopt, {});
    EXPECT_TRUE(pump());
    // The failure must still be traceable: the error names the event, while the loop below makes
    // sure that neither the path nor the port is in any message.
    EXPECT_TRUE(engine::Log::Contains("FAILS", engine::LogLevel::Error));
    for (const auto& e : engine::Log::Recent()) {
        EXPECT_EQ(e.message.find("/hook/"), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find(std::to_string(port)), std::string::npos) << e.message;
    }

    engine::net::HttpClient::ShutdownShared();  // frees keep-alive connections so the server stops at once
    server.stop();
    thread.join();
    // Forgets the webhook settings read here, so that later tests load their own.
    TrellFramework::BuildSettings::Reset();
}
