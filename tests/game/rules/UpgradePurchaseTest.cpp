/*
 * Checks buying stat levels with coins: the price, the choice of the cheapest stat, and the cases
 * where a purchase is refused. Price, CanAfford and Cheapest are asked about a player record, and
 * Buy changes it, taking the coins and raising the level together or leaving both alone.
 */
#include "game/rules/UpgradePurchase.h"

#include "game/player/UserData.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

UserData NewPlayer(int coins) {
    UserData user;
    user.level = 1;
    user.powerLv = user.hpLv = user.recoveryLv = 1;
    user.activeEquipInfoList.assign(UserData::ActiveEquipSlotCount, MyEquipInfo{MyEquipInfo::EmptyId});
    user.SetCoin(coins);
    return user;
}

TEST(UpgradePurchase, PriceIsLevelTimesHundredAndExactCoinsSuffice) {
    UserData user = NewPlayer(100);
    EXPECT_EQ(UpgradePurchase::Price(user, UpgradePurchase::Stat::Power), 100);
    ASSERT_TRUE(UpgradePurchase::Buy(user, UpgradePurchase::Stat::Power));
    EXPECT_EQ(user.GetCoin(), 0);
    EXPECT_EQ(user.powerLv, 2);
    EXPECT_EQ(UpgradePurchase::Price(user, UpgradePurchase::Stat::Power), 200);
    // Unaffordable: nothing changes.
    EXPECT_FALSE(UpgradePurchase::Buy(user, UpgradePurchase::Stat::Hp));
    EXPECT_EQ(user.hpLv, 1);
    EXPECT_EQ(user.GetCoin(), 0);
}

TEST(UpgradePurchase, CheapestRotatesThroughTheStats) {
    // The 500 coins cover exactly four purchases, so the loop ends when Buy refuses with nothing
    // left.
    UserData user = NewPlayer(100 + 100 + 100 + 200);
    int bought = 0;
    while (UpgradePurchase::Buy(user, UpgradePurchase::Cheapest(user))) ++bought;
    // Levels 1,1,1 cost 100 each (attack first on a tie), then attack at 200.
    EXPECT_EQ(user.powerLv, 3);
    EXPECT_EQ(user.hpLv, 2);
    EXPECT_EQ(user.recoveryLv, 2);
    EXPECT_EQ(user.GetCoin(), 0);
    EXPECT_EQ(bought, 4);
}

// A record that never went through the mending (level 0) pays the first level's price: nothing is free.
TEST(UpgradePurchase, LevelZeroIsNeverFree) {
    // Walking the table covers each stat it holds, with the level reached through the row's member
    // pointer.
    for (const StatUpgrades::Row& stat : StatUpgrades::All()) {
        SCOPED_TRACE(stat.saveName);
        UserData user = NewPlayer(0);
        user.*stat.level = 0;
        EXPECT_EQ(UpgradePurchase::Price(user, stat.id), 100);
        EXPECT_FALSE(UpgradePurchase::CanAfford(user, stat.id));
        EXPECT_FALSE(UpgradePurchase::Buy(user, stat.id));
        EXPECT_EQ(user.*stat.level, 0);
        user.SetCoin(100);
        ASSERT_TRUE(UpgradePurchase::Buy(user, stat.id));
        // Level 0 is charged as level 1, so the purchase leads to level 2 and not to 1.
        EXPECT_EQ(user.*stat.level, 2);
        EXPECT_EQ(user.GetCoin(), 0);
    }
}

// At its cap a stat is not sold, however many coins there are.
TEST(UpgradePurchase, NoLevelAboveTheCap) {
    // With the largest possible balance, the cap is the only reason left to refuse.
    UserData user = NewPlayer(std::numeric_limits<int>::max());
    const StatUpgrades::Row& stat = StatUpgrades::Of(UpgradePurchase::Stat::Hp);
    user.hpLv = stat.cap;
    EXPECT_FALSE(UpgradePurchase::CanAfford(user, stat.id));
    EXPECT_FALSE(UpgradePurchase::Buy(user, stat.id));
    EXPECT_EQ(user.hpLv, stat.cap);
    EXPECT_EQ(user.GetCoin(), std::numeric_limits<int>::max());
}

}  // namespace
