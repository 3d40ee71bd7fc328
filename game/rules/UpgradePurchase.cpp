#include "game/rules/UpgradePurchase.h"

#include "game/player/UserData.h"

namespace {

int& LevelField(UserData& user, UpgradePurchase::Stat stat) {
    switch (stat) {
        case UpgradePurchase::Stat::Power: return user.powerLv;
        case UpgradePurchase::Stat::Hp: return user.hpLv;
        case UpgradePurchase::Stat::Recovery: return user.recoveryLv;
    }
    return user.powerLv;
}

}  // namespace

int UpgradePurchase::Level(const UserData& user, Stat stat) {
    switch (stat) {
        case Stat::Power: return user.powerLv;
        case Stat::Hp: return user.hpLv;
        case Stat::Recovery: return user.recoveryLv;
    }
    return 0;
}

int UpgradePurchase::Price(const UserData& user, Stat stat) {
    return Level(user, stat) * UserData::UpgradePricePerLevel;
}

bool UpgradePurchase::CanAfford(const UserData& user, Stat stat) { return user.GetCoin() >= Price(user, stat); }

bool UpgradePurchase::Buy(UserData& user, Stat stat) {
    const int price = Price(user, stat);
    if (user.GetCoin() < price) return false;
    user.SpendCoin(price);
    LevelField(user, stat) += 1;
    user.CheckAndSetTotalAbility();
    return true;
}

UpgradePurchase::Stat UpgradePurchase::Cheapest(const UserData& user) {
    Stat best = Stat::Power;
    for (Stat stat : Stats)
        if (Price(user, stat) < Price(user, best)) best = stat;
    return best;
}

std::string_view UpgradePurchase::Name(Stat stat) {
    switch (stat) {
        case Stat::Power: return "Attack";
        case Stat::Hp: return "HP";
        case Stat::Recovery: return "HP Recovery";
    }
    return {};
}
