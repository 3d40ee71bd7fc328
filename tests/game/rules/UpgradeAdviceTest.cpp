#include "game/rules/UpgradeAdvice.h"

#include "game/player/UserData.h"

#include <gtest/gtest.h>

namespace {

using Stat = UpgradePurchase::Stat;
using Hero = UpgradeAdvice::Hero;

UserData Levels(int power, int hp, int recovery) {
    UserData user;
    user.powerLv = power;
    user.hpLv = hp;
    user.recoveryLv = recovery;
    return user;
}

// 5.7 s between breaths: 10 HP a second heals 57 of each.
constexpr UpgradeAdvice::Dragon Dragon{1000, 100};

TEST(UpgradeAdvice, BreathsTakenFollowTheDragonsRhythm) {
    struct Case {
        float hp, recovery, taken;
    };
    for (const Case& c : {Case{50, 10, 0.5f},                                // the first breath fells him
                          Case{100, 10, 1.0f},                               // exactly one
                          Case{400, 10, (400 - 57.0f) / (100 - 57.0f)},      // healing between breaths
                          Case{400, 0, 4.0f}}) {                             // no healing: hp / breath
        EXPECT_NEAR(UpgradeAdvice::BreathsTaken({c.hp, c.recovery, 10}, Dragon), c.taken, 1e-3f) << c.hp << "/" << c.recovery;
    }
    // Healing a whole breath back before the next: no number of breaths fells him.
    EXPECT_GE(UpgradeAdvice::BreathsTaken({400, 18, 10}, Dragon), 999.0f);
    EXPECT_GE(UpgradeAdvice::Standing({400, 18, 10}, Dragon), 999.0f);
}

TEST(UpgradeAdvice, BreathsLandingCountTheFightFromTheFirstBreath) {
    // 10 a swing, one a second, no criticals: 100 s of fight, the first breath at 1.3 s, then one each 5.7 s.
    EXPECT_NEAR(UpgradeAdvice::BreathsLanding({500, 0, 10}, Dragon), (100 - 1.3f) / 5.7f + 1, 1e-3f);
    // Criticals count at their rate: 50 % of the swings for half again.
    EXPECT_NEAR(UpgradeAdvice::BreathsLanding({500, 0, 10, 1, 50, 0.5f}, Dragon), (80 - 1.3f) / 5.7f + 1, 1e-3f);
    // Felled before the first breath lands: the share of the way to it.
    EXPECT_NEAR(UpgradeAdvice::BreathsLanding({500, 0, 1000}, Dragon), 1 / 1.3f, 1e-3f);
}

TEST(UpgradeAdvice, BestIsWhatRaisesTheStandingMostForItsPrice) {
    struct Case {
        Hero hero;
        Stat best;
    };
    for (const Case& c : {Case{{90, 0, 10}, Stat::Hp},           // one breath fells him: HP
                          Case{{400, 16, 40}, Stat::Recovery},  // nearly heals a breath back: recovery
                          Case{{400, 10, 1}, Stat::Power}}) {   // takes many breaths but swings weakly
        const UserData user = Levels(1, 1, 1);
        EXPECT_EQ(UpgradeAdvice::Best(user, c.hero, Dragon), c.best) << c.hero.hp << "/" << c.hero.recovery << "/" << c.hero.power;
    }
}

TEST(UpgradeAdvice, AgainstADragonThatCannotFellHimTheLevelsGoOnEvenly) {
    const UserData user = Levels(3, 3, 2);
    EXPECT_EQ(UpgradeAdvice::Best(user, Hero{400, 18, 10}, Dragon), Stat::Recovery);  // the cheapest
    EXPECT_EQ(UpgradeAdvice::Best(user, Hero{400, 0, 10}, UpgradeAdvice::Dragon{}), Stat::Recovery);
}

TEST(UpgradeAdvice, PriceWeighsTheChoiceAndTheNextDragonIsAhead) {
    // HP is what a one-breath hero needs most, but at ten times the price attack wins.
    EXPECT_EQ(UpgradeAdvice::Best(Levels(1, 1, 1), Hero{90, 0, 10}, Dragon), Stat::Hp);
    EXPECT_EQ(UpgradeAdvice::Best(Levels(1, 1000, 1), Hero{90, 0, 10}, Dragon), Stat::Power);
    EXPECT_EQ(UpgradeAdvice::NextDragonStage(1), 10);
    EXPECT_EQ(UpgradeAdvice::NextDragonStage(10), 10);
    EXPECT_EQ(UpgradeAdvice::NextDragonStage(11), 20);
}

}  // namespace
