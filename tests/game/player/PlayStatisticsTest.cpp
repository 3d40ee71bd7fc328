// The play statistics: counted by the real battle, stored at the end of the save, absent from older saves.
#include "game/characters/HunterPaladin.h"
#include "game/characters/Monster.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/stage/StageController.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <fstream>
#include <iterator>
#include <string>

namespace {
UserData& Record(GameHarness& h) { return *h.Get<DataManager>()->Record(); }
}  // namespace

TEST(PlayStatistics, TheBattleCountsTimeKillsCoinsDeathsAndBosses) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    UserData& user = Record(h);
    const MyStatisticsInfo before = user.myStatisticsInfo;
    const int coinsBefore = user.GetCoin();
    h.Advance(60.0);

    const MyStatisticsInfo& stats = user.myStatisticsInfo;
    EXPECT_NEAR(double(stats.playSeconds - before.playSeconds), 60.0, 1.0);
    EXPECT_GT(stats.killCount, before.killCount);
    // Nothing was spent, so every coin came from a kill.
    EXPECT_EQ(stats.coinByKill - before.coinByKill, user.GetCoin() - coinsBefore);
    EXPECT_GT(stats.coinByKill, 0);
    EXPECT_EQ(stats.TotalCoinsEarned() - before.TotalCoinsEarned(), stats.coinByKill - before.coinByKill);

    // A boss beaten counts once; a death counts once.
    StageController& stage = *h.Get<StageController>();
    stage.SetStage(10);
    h.Advance(1.05);
    ASSERT_TRUE(stage._boss);
    stage._boss->GetDamage(1e9f, false);
    ASSERT_TRUE(h.RunUntil([&] { return user.StageNum() == 11; }, 10.0));
    EXPECT_EQ(stats.bossKillCount, before.bossKillCount + 1);
    h.Get<HunterPaladin>()->GetDamage(0, true);
    h.Advance(3.1);
    EXPECT_EQ(stats.deathCount, before.deathCount + 1);
    EXPECT_EQ(user.StageNum(), 10);

    // A dungeon run counts when it starts; what it pays counts as dungeon coins.
    stage.EnterDungeon(DungeonType::COIN);
    h.Advance(1.1);
    ASSERT_TRUE(stage.IsDungeon());
    EXPECT_EQ(stats.dungeonRunCount, before.dungeonRunCount + 1);
    const auto dungeonCoins = stats.coinByDungeon;
    ASSERT_TRUE(h.RunUntil([&] { return stats.coinByDungeon > dungeonCoins; }, 20.0));

    // Other sources go to their own totals.
    stage.AddCoin(70, Enum_CoinSource::OfflineReward);
    EXPECT_EQ(stats.coinByOfflineReward, before.coinByOfflineReward + 70);

    // Kept across a restart.
    const MyStatisticsInfo saved = user.myStatisticsInfo;
    ASSERT_TRUE(h.Restart(600));
    EXPECT_EQ(Record(h).myStatisticsInfo.killCount, saved.killCount);
    EXPECT_EQ(Record(h).myStatisticsInfo.coinByOfflineReward, saved.coinByOfflineReward);
    EXPECT_GE(Record(h).myStatisticsInfo.playSeconds, saved.playSeconds);
}

TEST(PlayStatistics, ASaveFromBeforeTheStatisticsLoadsAndPlays) {
    // The player's file as an older build wrote it: the default save without the statistics.
    std::ifstream in(GameHarness::RealAssetDir() / "Velmora" / "cacheUserInfo.dat");
    auto json = nlohmann::ordered_json::parse(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    json.erase("myStatisticsInfo");
    const std::string older = json.dump();
    ASSERT_EQ(older.find("myStatisticsInfo"), std::string::npos);
    GameHarness h;
    h.WriteDataFile("cacheUserInfo.dat", older);
    ASSERT_TRUE(h.Boot());
    EXPECT_EQ(h.Get<DataManager>()->LoadedFrom().filename(), "cacheUserInfo.dat");
    EXPECT_EQ(Record(h).myStatisticsInfo, MyStatisticsInfo{});
    h.Advance(30.0);
    EXPECT_GT(Record(h).myStatisticsInfo.killCount, 0);
    h.Quit();
    const std::string saved = h.ReadDataFile("cacheUserInfo.dat").value_or("");
    const auto at = saved.find("\"myStatisticsInfo\": {");
    ASSERT_NE(at, std::string::npos);
    EXPECT_GT(at, saved.find("\"_equipIncreaseId\""));
}

TEST(PlayStatistics, CountersStopAtTheirLimit) {
    MyStatisticsInfo stats;
    stats.killCount = INT_MAX;
    MyStatisticsInfo::Count(stats.killCount);
    EXPECT_EQ(stats.killCount, INT_MAX);
    stats.coinByKill = LLONG_MAX - 5;
    stats.AddCoin(Enum_CoinSource::Kill, 100);
    EXPECT_EQ(stats.coinByKill, LLONG_MAX);
    stats.AddCoin(Enum_CoinSource::Dungeon, -50);  // a refund is no earning
    EXPECT_EQ(stats.coinByDungeon, 0);
    stats.AddPlayTime(0.6);
    stats.AddPlayTime(0.6);
    EXPECT_EQ(stats.playSeconds, 1);
}
