#pragma once

#include "game/rules/UpgradePurchase.h"

class UserData;

/// Which stat upgrade helps most against the next dragon: the Upgrade tab's hand points at it. The fight
/// is judged as the dragon fights: a breath every few seconds from a little after it reaches the hero, so
/// the hero must outlast every breath that lands before his swings bring it down. A level is worth how much
/// it raises the breaths he can take against the breaths the fight lasts, for its price.
class UpgradeAdvice final {
public:
    /// The hero's totals the fight reads.
    struct Hero {
        float hp = 0, recovery = 0, power = 0, attackSpeed = 1, criticalPercent = 0, criticalMultiple = 0;
        static Hero Of(const UserData& user);
    };
    /// The dragon at its stage: its HP and the damage of one breath.
    struct Dragon {
        float hp = 0, breath = 0;
    };

    /// Every tenth stage is a dragon's: the one at `stageNum` or the next ahead.
    static int NextDragonStage(int stageNum) { return (stageNum + 9) / 10 * 10; }

    /// The dragon's rhythm (MonsterBoss): the first breath lands this long after it starts fighting, the
    /// next ones one period apart.
    static constexpr float FirstBreathSeconds = 1.3f;
    static constexpr float BreathPeriodSeconds = 5.7f;

    /// Breaths the hero takes before the last one fells him (fractional: below 1 the first does); very
    /// large once he heals a breath back before the next.
    static float BreathsTaken(const Hero& hero, const Dragon& dragon);
    /// Breaths that land before his swings fell the dragon.
    static float BreathsLanding(const Hero& hero, const Dragon& dragon);
    /// Breaths taken over breaths landing: above 1 he wins; very large when the dragon cannot fell him.
    static float Standing(const Hero& hero, const Dragon& dragon);
    /// The stat whose next level raises the standing most for its price (catalogue order on a tie); a
    /// stat at its cap is never picked. Against a dragon that cannot fell him the levels go on evenly:
    /// the cheapest.
    static UpgradePurchase::Stat Best(const UserData& user, const Dragon& dragon);
    static UpgradePurchase::Stat Best(const UserData& user, const Hero& hero, const Dragon& dragon);
};
