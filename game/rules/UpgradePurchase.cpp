#include "game/rules/UpgradePurchase.h"

#include "game/player/UserData.h"

#include <algorithm>

bool UpgradePurchase::CanAfford(const UserData& user, Stat stat) {
    return StatUpgrades::BelowCap(user, stat) && user.GetCoin() >= Price(user, stat);
}

bool UpgradePurchase::Buy(UserData& user, Stat stat) {
    if (!CanAfford(user, stat)) return false;
    const StatUpgrades::Row& row = StatUpgrades::Of(stat);
    user.SpendCoin(Price(user, stat));
    // A level below the first is bought as the first: the price paid was the first level's.
    user.*row.level = std::max(user.*row.level, StatUpgrades::FirstLevel) + 1;
    user.CheckAndSetTotalAbility();
    return true;
}

UpgradePurchase::Stat UpgradePurchase::Cheapest(const UserData& user) {
    Stat best = StatUpgrades::All().front().id;
    for (Stat stat : Stats)
        if (Price(user, stat) < Price(user, best)) best = stat;
    return best;
}
