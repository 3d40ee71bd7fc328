// The game scene's start as the server and the save file see it.
#include "engine/core/Random.h"
#include "engine/net/HttpClient.h"
#include "game/framework/core/BuildSettings.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/stage/StageController.h"
#include "tests/harness/GameHarness.h"
#include "tools/gameserver/GameServer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

TEST(StageStart, TheGameSceneSendsExactlyOneLoginWithItsMembersInOrder) {
    gameserver::GameServer server;
    ASSERT_GT(server.Start(), 0);
    TrellFramework::BuildSettings::SetServerUrlOverride(server.BaseUrl());
    GameHarness::SetReachable(true);
    {
        GameHarness h;
        ASSERT_TRUE(h.Boot());
        // Play on until the reply is in (the HTTP work runs beside the frames), then a few seconds more.
        ASSERT_TRUE(h.RunUntil(
            [] {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                return GameHarness::LogContains("Net_Login finish. IsSuccess? : True");
            },
            30.0));
        h.Advance(5.0);
        EXPECT_EQ(server.RequestCount(), 1);
        const std::vector<std::string> bodies = server.Bodies();
        ASSERT_EQ(bodies.size(), 1u);
        const auto body = nlohmann::ordered_json::parse(bodies[0]);
        std::vector<std::string> members;
        for (auto it = body.begin(); it != body.end(); ++it) members.push_back(it.key());
        EXPECT_EQ(members, (std::vector<std::string>{"messageIdx", "messageType", "version", "uri", "qv_uid",
                                                     "device_id", "device", "isFromFailedCache", "deviceId", "adID"}));
        EXPECT_EQ(body["messageType"], 102);
        EXPECT_EQ(body["uri"], "/auth/login");
        EXPECT_EQ(GameHarness::LogCount("Net_Login finish. IsSuccess? : "), 1u);
    }
    engine::net::HttpClient::ShutdownShared();
    server.Stop();
    TrellFramework::BuildSettings::Reset();
}

namespace {

/// Five minutes of play from a new player's start with the given seed; the save written at the end.
std::string SaveAfterFiveMinutes(std::uint64_t seed) {
    GameHarness h;
    engine::Random::InitState(seed);
    EXPECT_TRUE(h.Boot());
    h.Advance(300.0);
    h.LoseFocus();
    return h.ReadDataFile(std::string(UserData::SaveFileName)).value_or("");
}

}  // namespace

TEST(StageStart, TheSameSeedAndInputsGiveTheSameSaveAfterFiveMinutes) {
    GameHarness::SetReachable(false);  // no server: nothing from outside the game differs between the runs
    const std::string first = SaveAfterFiveMinutes(20260101);
    const std::string second = SaveAfterFiveMinutes(20260101);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    const auto save = nlohmann::json::parse(first);
    EXPECT_GE(save["stageNumMax"].get<int>(), 3) << first.substr(0, 400);  // the battle really ran
    GameHarness::SetReachable(true);
}
