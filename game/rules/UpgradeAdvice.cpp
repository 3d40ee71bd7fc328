#include "game/rules/UpgradeAdvice.h"

#include "game/player/UserData.h"

#include <algorithm>
#include <limits>

namespace {

constexpr float Unbeaten = 1000.0f;

/// The hero after one more level of `stat`: the level's gain on its total.
UpgradeAdvice::Hero Raised(UpgradeAdvice::Hero hero, UpgradePurchase::Stat stat) {
    const auto gain = static_cast<float>(StatUpgrades::Of(stat).gainPerLevel);
    switch (stat) {
        case UpgradePurchase::Stat::Power: hero.power += gain; break;
        case UpgradePurchase::Stat::Hp: hero.hp += gain; break;
        case UpgradePurchase::Stat::Recovery: hero.recovery += gain; break;
    }
    return hero;
}

}  // namespace

UpgradeAdvice::Hero UpgradeAdvice::Hero::Of(const UserData& user) {
    return {user.TotalHp(), user.TotalRecovery(), user.TotalPower(), user.TotalAttackSpeed(), user.TotalCriticalPercent(),
            user.TotalCriticalMultiple()};
}

float UpgradeAdvice::BreathsTaken(const Hero& hero, const Dragon& dragon) {
    if (dragon.breath <= 0) return Unbeaten;
    const float healed = hero.recovery * BreathPeriodSeconds;  // between two breaths
    if (hero.hp <= dragon.breath) return std::max(hero.hp, 0.0f) / dragon.breath;
    if (healed >= dragon.breath) return Unbeaten;
    // After k breaths he holds hp - k x breath + (k - 1) x healed; he stands while that stays above 0.
    return std::min(Unbeaten, (hero.hp - healed) / (dragon.breath - healed));
}

float UpgradeAdvice::BreathsLanding(const Hero& hero, const Dragon& dragon) {
    const float swing = hero.power * std::max(hero.attackSpeed, 0.0f) *
                        (1.0f + std::clamp(hero.criticalPercent, 0.0f, 100.0f) / 100.0f * std::max(hero.criticalMultiple, 0.0f));
    if (swing <= 0) return Unbeaten;
    const float seconds = std::max(dragon.hp, 0.0f) / swing;
    // Short of the first breath, the share of the way to it: a faster fight still counts.
    if (seconds < FirstBreathSeconds) return seconds / FirstBreathSeconds;
    return (seconds - FirstBreathSeconds) / BreathPeriodSeconds + 1.0f;
}

float UpgradeAdvice::Standing(const Hero& hero, const Dragon& dragon) {
    const float landing = BreathsLanding(hero, dragon);
    const float taken = BreathsTaken(hero, dragon);
    if (landing <= 0 || taken >= Unbeaten) return Unbeaten;
    return std::min(Unbeaten, taken / landing);
}

UpgradePurchase::Stat UpgradeAdvice::Best(const UserData& user, const Dragon& dragon) {
    return Best(user, Hero::Of(user), dragon);
}

UpgradePurchase::Stat UpgradeAdvice::Best(const UserData& user, const Hero& hero, const Dragon& dragon) {
    const float now = Standing(hero, dragon);
    // A hero the dragon cannot fell needs nothing against it: the levels go on evenly.
    if (now >= Unbeaten) return UpgradePurchase::Cheapest(user);
    UpgradePurchase::Stat best = UpgradePurchase::Cheapest(user);
    float bestWorth = -std::numeric_limits<float>::max();
    for (UpgradePurchase::Stat stat : UpgradePurchase::Stats) {
        if (!StatUpgrades::BelowCap(user, stat)) continue;
        const float worth = (Standing(Raised(hero, stat), dragon) - now) / static_cast<float>(UpgradePurchase::Price(user, stat));
        if (worth > bestWorth) {
            bestWorth = worth;
            best = stat;
        }
    }
    return best;
}
