#include "game/rules/UpgradePurchase.h"

#include "game/player/UserData.h"

#include <gtest/gtest.h>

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

}  // namespace
