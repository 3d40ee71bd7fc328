/*
 * Drives the network core directly, without a runtime or a client, against a local game server,
 * and checks its results through callbacks, counters, log lines and the bodies the server
 * recorded. A message is numbered when it is enqueued, leaves during UpdateNetwork and is answered
 * through PollShared, so Pump alternates these two calls. A failed ordinary message is reported
 * and forgotten, while a failed must-send message moves to a cache that is sent ahead of new
 * messages. The last test repeats a login over HTTPS with its own server and clean-up.
 */
#include "game/framework/network/NetworkCore.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "game/framework/core/BuildSettings.h"
#include "game/framework/network/NetJson.h"
#include "game/framework/network/Net_Login.h"
#include "game/player/DefineValues.h"
#include "tests/support/NetTestSupport.h"
#include "tools/gameserver/GameServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace TrellFramework::Network;
using engine::LogLevel;
using engine::net::RequestState;
using engine::net::Reachability;
using gameserver::Mode;

namespace {

// A network core talking to the local game server on loopback.
class NetworkCoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetPersistentDataPath(_dir.path());
        engine::Paths::SetAssetPath(_dir.path() / "no-assets");
        Reachability::SetMode(Reachability::Mode::ForceOnline);
        ASSERT_GT(_server.Start(), 0);
        TrellFramework::BuildSettings::SetServerUrlOverride(_server.BaseUrl());
        // No runtime advances the time here, so it stands still unless a test sets it.
        engine::Time::realtimeSinceStartup = 100.0;
        engine::Log::ClearRecent();
    }
    void TearDown() override {
        // The core goes before the shared HTTP client it sends through.
        _core.reset();
        engine::net::HttpClient::ShutdownShared();  // before the server: curl keeps connections alive
        _server.Stop();
        TrellFramework::BuildSettings::Reset();
        Reachability::SetMode(Reachability::Mode::Auto);
        engine::Paths::Reset();
    }

    // A login whose callbacks record what happened.
    std::shared_ptr<Net_Login> Login() {
        // The callbacks write to the fixture, so a test can tell a reply, a failure and no
        // callback at all apart.
        return std::make_shared<Net_Login>([this](const std::string& text) { _success = text; },
                                           [this] { ++_failed; });
    }
    // Drives the core the way the client does until `done` holds.
    bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        return testsupport::PumpUntil(done, [this] {
            _core->UpdateNetwork();
            engine::net::HttpClient::PollShared();
        }, limit);
    }
    // Nothing in flight and nothing waiting; either count alone would miss a message in the other
    // stage.
    bool Idle() const { return _core->SendRecvCounter() == 0 && _core->QueuedCount() == 0; }

    testsupport::TempFolder _dir{"brannoch-netcore"};
    gameserver::GameServer _server;
    // The core is built before SetUp runs. The server address set there still reaches it, because
    // the address is looked up when a message is sent; other tests rely on that when they change
    // it midway.
    std::unique_ptr<NetworkCore> _core = std::make_unique<NetworkCore>();
    std::optional<std::string> _success;
    int _failed = 0;
};

}  // namespace

TEST_F(NetworkCoreTest, LoginReachesTheServerAndCallsBack) {
    auto ev = Login();
    _core->EnqueueNetworkMessage(ev);
    // The number is given out on enqueueing, before anything is sent.
    EXPECT_EQ(ev->messageIdx, 1);
    ASSERT_TRUE(Pump([&] { return _success.has_value(); }));
    EXPECT_EQ(_failed, 0);
    EXPECT_NE(_success->find("\"result\":true"), std::string::npos);
    ASSERT_EQ(_server.Bodies().size(), 1u);
    // The body is the event's JSON, compared after the exchange, so success has not altered the
    // serialised fields.
    EXPECT_EQ(_server.Bodies()[0], NetJson::ToJson(*ev));
    EXPECT_EQ(_core->SendRecvCounter(), 0);
    EXPECT_EQ(_core->ContinuousSendFailCount(), 0);
}

TEST_F(NetworkCoreTest, ErrorStatusWithPlainBodyFailsWithoutRetry) {
    _server.SetMode(Mode::ErrorStatusPlain);
    auto ev = Login();
    _core->EnqueueNetworkMessage(ev);
    ASSERT_TRUE(Pump([&] { return _failed > 0; }));
    EXPECT_TRUE(Idle());
    // The line is made up of the status text, the plain body and the status code.
    EXPECT_TRUE(engine::Log::Contains(
        "Error : Internal Server Error, Internal failure: the login service is down, 500", LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("Net_Login failed to recv message (delay:", LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("OnFailedSendMessage : Finished, Net_Login", LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("send message failed idx : 1", LogLevel::Error));
    EXPECT_FALSE(engine::Log::Contains("try to send message again"));
    // The event receives an error record although the body is not JSON; its fields then read
    // result true and error 99999.
    ASSERT_TRUE(ev->errorMessage.has_value());
    EXPECT_TRUE(ev->errorMessage->result);
    EXPECT_EQ(ev->errorMessage->error, 99999);
    EXPECT_EQ(_core->ContinuousSendFailCount(), 1);
    // One request in total, so the failure did not lead to another attempt.
    EXPECT_EQ(_server.RequestCount(), 1);
}

TEST_F(NetworkCoreTest, ServerErrorBodyDropsTheMessageWithoutCallingBack) {
    _server.SetMode(Mode::ErrorBodyFalse);
    _core->EnqueueNetworkMessage(Login());
    // Neither callback runs for this kind of reply, so the test waits for the log line.
    ASSERT_TRUE(Pump([&] { return engine::Log::Contains("오프라인 상태에서 조작이 일어나 메시지를 저장"); }));
    EXPECT_TRUE(engine::Log::Contains("메시지 버림2: 401 UnauthorizedError", LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains(
        "오프라인 상태에서 조작이 일어나 메시지를 저장 UnauthorizedError, " + DefineValues::DeviceUniqueID(), LogLevel::Error));
    // Dropping also looks for the number in the must-send cache; this is an ordinary message, so
    // it is not found and that is logged.
    EXPECT_TRUE(engine::Log::Contains("mustSendMsgQ does not contains 1", LogLevel::Error));
    EXPECT_EQ(_failed, 0);
    EXPECT_FALSE(_success);
    // An error reported by the server in its reply body is not a failed send: neither failure
    // counter moves.
    EXPECT_EQ(_core->ContinuousSendFailCount(), 0);
    EXPECT_EQ(_core->SendFailCount(), 0);
    EXPECT_TRUE(Idle());
}

TEST_F(NetworkCoreTest, EmptyReplyAndRefusedConnectionAreFailures) {
    // A status of 200 with an empty body counts as a failure, just as the refused connection below
    // does.
    _server.SetMode(Mode::Empty200);
    _core->EnqueueNetworkMessage(Login());
    ASSERT_TRUE(Pump([&] { return _failed == 1; }));
    EXPECT_TRUE(engine::Log::Contains("Finished but response is null : login", LogLevel::Error));

    // Nothing listens on this port, so the connection is refused at once instead of timing out.
    TrellFramework::BuildSettings::SetServerUrlOverride("http://127.0.0.1:" + std::to_string(testsupport::UnusedPort()));
    _core->EnqueueNetworkMessage(Login());
    ASSERT_TRUE(Pump([&] { return _failed == 2; }));
    EXPECT_TRUE(engine::Log::Contains("login : Error - ", LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("OnFailedSendMessage : Error, Net_Login", LogLevel::Error));
    EXPECT_EQ(_core->ContinuousSendFailCount(), 2);
    EXPECT_FALSE(_success);
}

TEST_F(NetworkCoreTest, TimeOutsEndInTheirOwnStatesAndAreNotRetried) {
    // This listener's backlog is full, so a connection attempt gets neither accepted nor refused.
    testsupport::FullBacklogListener stuck;
    std::vector<RequestState> states;
    // Records the state and passes it on to the core's own handler, so the usual log lines and the
    // event's failure callback still happen.
    auto fail = [&](RequestState s, const std::shared_ptr<NetEvent>& e) {
        states.push_back(s);
        _core->OnFailedSendMessage(s, e);
    };
    auto ok = [](const std::string&, const std::shared_ptr<NetEvent>&) { FAIL() << "no success expected"; };

    TrellFramework::BuildSettings::SetServerUrlOverride("http://127.0.0.1:" + std::to_string(stuck.port()));
    // The last two arguments are the limits in seconds for connecting and for the whole exchange.
    // With 1 and 5 the connection that hangs runs into the first.
    _core->SendMessageToServer(Login(), ok, fail, 1, 5);
    ASSERT_TRUE(Pump([&] { return states.size() == 1; }));
    EXPECT_EQ(states[0], RequestState::ConnectionTimedOut);
    EXPECT_TRUE(engine::Log::Contains("ConnectionTimedOut : login", LogLevel::Error));

    TrellFramework::BuildSettings::SetServerUrlOverride(_server.BaseUrl());
    _server.SetMode(Mode::Delay);
    _server.SetDelay(std::chrono::milliseconds(3000));
    // Now the limits are 5 and 1: connecting succeeds, but the reply is held back for 3 seconds,
    // so the second limit ends the request.
    _core->SendMessageToServer(Login(), ok, fail, 5, 1);
    ASSERT_TRUE(Pump([&] { return states.size() == 2; }));
    EXPECT_EQ(states[1], RequestState::TimedOut);
    EXPECT_TRUE(engine::Log::Contains("OnFailedSendMessage : TimedOut, Net_Login", LogLevel::Error));
    EXPECT_FALSE(engine::Log::Contains("try to send message again"));
    // One failure per message; a second attempt would have raised the count.
    EXPECT_EQ(_failed, 2);
    _server.Stop();  // wakes the delayed handler
}

TEST_F(NetworkCoreTest, OfflineFailsAtOnceWithoutARequest) {
    Reachability::SetMode(Reachability::Mode::ForceOffline);
    _core->EnqueueNetworkMessage(Login());
    // One update is enough and no polling is needed, because offline the message fails before a
    // request is made.
    _core->UpdateNetwork();
    EXPECT_EQ(_failed, 1);
    EXPECT_EQ(_core->ContinuousSendFailCount(), 1);
    EXPECT_TRUE(engine::Log::Contains("OnFailedSendMessage : Aborted, Net_Login", LogLevel::Error));

    // A must-send message lost while offline goes to the cache instead.
    auto must = std::make_shared<NetEvent>(true, Enum_NetMessageType::login, "/auth/login", nullptr, [this] { ++_failed; });
    _core->EnqueueNetworkMessage(must);
    EXPECT_EQ(must->messageIdx, 15235);
    _core->UpdateNetwork();
    // The must-send message tells its caller about the failure and is kept as well; the flag marks
    // it as cached for the later replay.
    EXPECT_EQ(_failed, 2);
    EXPECT_EQ(_core->GetFailedMsgQSize(), 1);
    EXPECT_TRUE(must->isFromFailedCache);
    EXPECT_EQ(_server.RequestCount(), 0);
}

TEST_F(NetworkCoreTest, CachedMessagesGoFirstAndNewOnesFailAsQueued) {
    // Two restored messages with a user id, as the files hold them.
    MustSendMap cache;
    // The higher number goes in first, so the expected order further down comes from the numbers.
    for (int idx : {15236, 15235}) {
        auto ev = std::make_shared<Net_Login>(nullptr, nullptr);
        ev->messageIdx = idx;
        ev->qv_uid = "player-7";
        ev->isFromFailedCache = true;
        cache.emplace(idx, ev);
    }
    std::vector<std::string> types;
    const std::string data = MustSendQueueData::GetJSonString(cache, types);
    std::string firstId;
    // Returns how many messages were restored and hands back the user id found in them through the
    // last argument. The counter moves to the highest restored number, 15236.
    ASSERT_EQ(_core->InitMustSendQueueData(data, NetJson::ToEventList(types), firstId), 2);
    EXPECT_EQ(firstId, "player-7");
    EXPECT_EQ(_core->Indexer(), 15236);

    _core->UpdateNetwork();  // the first cached one leaves
    EXPECT_TRUE(_core->IsSyncingOfflineData());
    _core->EnqueueNetworkMessage(Login());
    _core->UpdateNetwork();
    EXPECT_EQ(_failed, 1) << "a new message never overtakes cached ones";
    EXPECT_TRUE(engine::Log::Contains("OnFailedSendMessage : Queued, Net_Login", LogLevel::Error));

    // Further updates send the second cached message after the first has been answered.
    ASSERT_TRUE(Pump([&] { return _core->GetFailedMsgQSize() == 0 && Idle(); }));
    _core->EnqueueNetworkMessage(Login());
    ASSERT_TRUE(Pump([&] { return _success.has_value(); }));
    const auto bodies = _server.Bodies();
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_NE(bodies[0].find("\"messageIdx\":15235"), std::string::npos);
    EXPECT_NE(bodies[1].find("\"messageIdx\":15236"), std::string::npos);
    // The login refused as queued used up number 1 without reaching the server, so the third body
    // carries 2.
    EXPECT_NE(bodies[2].find("\"messageIdx\":2,"), std::string::npos);
    EXPECT_NE(bodies[0].find("\"isFromFailedCache\":true"), std::string::npos);
}

TEST_F(NetworkCoreTest, SuccessAfterFailuresResetsTheCount) {
    _server.SetMode(Mode::ErrorStatusPlain);
    for (int i = 1; i <= 3; ++i) {
        _core->EnqueueNetworkMessage(Login());
        // Waits for each failure before the next login, so the three failures follow one another.
        ASSERT_TRUE(Pump([&] { return _failed == i; }));
    }
    EXPECT_EQ(_core->ContinuousSendFailCount(), 3);
    // Three failures in a row are not yet enough for the core to call the server unresponsive.
    EXPECT_FALSE(_core->IsServerNotResponding());
    _server.SetMode(Mode::Ok);
    _core->EnqueueNetworkMessage(Login());
    ASSERT_TRUE(Pump([&] { return _success.has_value(); }));
    // A success clears the run of failures but not the total, which stays at 3.
    EXPECT_EQ(_core->ContinuousSendFailCount(), 0);
    EXPECT_EQ(_core->SendFailCount(), 3);
}

TEST_F(NetworkCoreTest, PingRepliesChangeNoCounter) {
    int called = 0;
    auto ping = std::make_shared<NetEvent>(false, Enum_NetMessageType::ping, "/ping",
                                           [&](const std::string&) { ++called; }, [&] { ++called; });
    _core->EnqueueNetworkMessage(ping);
    _core->UpdateNetwork();
    ASSERT_EQ(_core->SendRecvCounter(), 1);
    // A handled ping gives no sign, so the test allows 200 ms for the reply and then polls 50
    // times before checking that nothing has moved.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (int i = 0; i < 50; ++i) engine::net::HttpClient::PollShared();
    EXPECT_EQ(called, 0);
    // The counter went up when the ping left, and its reply does not bring it down again.
    EXPECT_EQ(_core->SendRecvCounter(), 1);
    EXPECT_EQ(_core->ContinuousSendFailCount(), 0);
    EXPECT_EQ(_core->SendFailCount(), 0);
}

TEST_F(NetworkCoreTest, NoServerConfiguredFailsAtOnceSayingSoOnceAsInfo) {
    // The reset also drops the override from SetUp, and the asset folder holds no config to fall
    // back on.
    TrellFramework::BuildSettings::Reset();  // the (missing) config file: no server
    _core->EnqueueNetworkMessage(Login());
    _core->UpdateNetwork();
    _core->EnqueueNetworkMessage(Login());
    _core->UpdateNetwork();
    EXPECT_EQ(_failed, 2);
    // Two messages fail but the reason is logged once, so a game played without a server does not
    // fill its log.
    EXPECT_EQ(engine::Log::Count("no game server is configured"), 1u);
    EXPECT_TRUE(engine::Log::Contains("no game server is configured", LogLevel::Info));
    EXPECT_FALSE(engine::Log::Contains("[NetCore]", LogLevel::Error)) << "a healthy set-up logs no error";
    EXPECT_TRUE(Idle());
    EXPECT_EQ(_server.RequestCount(), 0);
}

TEST_F(NetworkCoreTest, PathsFromACacheFileCannotLeaveTheServer) {
    for (const char* uri : {"@127.0.0.2/auth/login", ".evil/x", "/a b", "", "//other/x", "/a\\b"}) EXPECT_FALSE(NetworkCore::IsSafeUri(uri)) << uri;
    EXPECT_TRUE(NetworkCore::IsSafeUri("/auth/login"));
    auto ev = Login();
    ev->uri = "@127.0.0.2:1/steal";
    _core->EnqueueNetworkMessage(ev);
    // The rule is applied on sending as well, and the message fails without a request.
    _core->UpdateNetwork();
    EXPECT_EQ(_failed, 1);
    EXPECT_EQ(_server.RequestCount(), 0);
}

TEST_F(NetworkCoreTest, ThrottleAndCacheHousekeeping) {
    engine::Time::realtimeSinceStartup = 100.0;
    EXPECT_TRUE(_core->SendPing());
    // Pings are at least 5 seconds apart: 4.9 seconds after the first one is refused, exactly 5.0
    // goes through.
    engine::Time::realtimeSinceStartup = 104.9;
    EXPECT_FALSE(_core->SendPing());
    engine::Time::realtimeSinceStartup = 105.0;
    EXPECT_TRUE(_core->SendPing());

    auto must = std::make_shared<NetEvent>(true, Enum_NetMessageType::login, "/auth/login", nullptr, nullptr);
    _core->EnqueueNetworkMessage(must);
    std::vector<std::string> types;
    // Collecting the unsent data copies must-send messages that are still queued into the cache,
    // so one that was not even tried is saved too.
    const std::string text = _core->GetUnsentQueueData(types);
    EXPECT_EQ(types, std::vector<std::string>{"NetEvent"});
    EXPECT_EQ(_core->GetFailedMsgQSize(), 1);
    EXPECT_EQ(_core->QueuedCount(), 1u) << "queued must-send messages also stay queued";
    _core->UpdateQV_UIDForUnsentMessages("abc");
    EXPECT_EQ(_core->MustSendSnapshot().at(15235)->qv_uid, "abc");
    _core->ClearUnsentMessages();
    EXPECT_EQ(_core->GetFailedMsgQSize(), 0);
    EXPECT_EQ(_core->MustSendMessageIdx(), 15235);
}

TEST(NetworkCoreTls, HttpsServerIsAcceptedOnlyWithItsCa) {
    testsupport::TempFolder dir("brannoch-netcore-tls");
    testsupport::TestCertificate cert;
    ASSERT_TRUE(testsupport::MakeTestCertificate(dir.path(), cert));
    engine::Paths::SetPersistentDataPath(dir.path());
    Reachability::SetMode(Reachability::Mode::ForceOnline);
    gameserver::GameServer server(cert.certFile, cert.keyFile);
    ASSERT_GT(server.Start(), 0);
    TrellFramework::BuildSettings::SetServerUrlOverride(server.BaseUrl());

    // Each run has a new core, so the failure of the first cannot influence the second. The
    // callbacks refer to locals of the lambda, which is why it pumps until one of them has run.
    auto run = [&] {
        NetworkCore core;
        std::optional<bool> ok;
        core.EnqueueNetworkMessage(
            std::make_shared<Net_Login>([&](const std::string&) { ok = true; }, [&] { ok = false; }));
        EXPECT_TRUE(testsupport::PumpUntil([&] { return ok.has_value(); }, [&] {
            core.UpdateNetwork();
            engine::net::HttpClient::PollShared();
        }));
        // A timeout would also give false, but the expectation above reports it, so it cannot pass
        // for a refused certificate.
        return ok.value_or(false);
    };
    // Without a CA file the server's certificate is not accepted; naming that same certificate as
    // the CA makes the second run succeed.
    EXPECT_FALSE(run());
    engine::net::HttpClient::SetCaFile(cert.certFile);
    EXPECT_TRUE(run());
    // The CA file is shared by the whole process and would otherwise stay in force for later
    // tests.
    engine::net::HttpClient::SetCaFile({});
    engine::net::HttpClient::ShutdownShared();
    server.Stop();
    TrellFramework::BuildSettings::Reset();
    Reachability::SetMode(Reachability::Mode::Auto);
    engine::Paths::Reset();
}
