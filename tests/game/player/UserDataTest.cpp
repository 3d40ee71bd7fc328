/*
 * Checks the rules a player record applies during play: experience, battle-pass kills, stages,
 * time away, skills, combined stats, upgrade alerts, money and items. Most tests are table-driven:
 * a case struct holds the starting values and the expected outcome, and the test body fills a
 * UserData, calls one method and compares. Rules that depend on game tables read a shared
 * GameBaseData instance, so those tests call InstallTables first, and the time tests fix the
 * shared clock. Calls to the listener and analytics events are recorded as lists of strings, which
 * checks their number and order as well as their presence.
 */
#include "game/player/UserData.h"

#include "game/model/GameBaseData.h"

#include "engine/core/Log.h"
#include "engine/core/UtcClock.h"

#include "tests/game/player/RecordingUserDataListener.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

using testsupport::CaseName;

// Tables just large enough for the rules: one hero, two battle-pass steps, skill thresholds 10, 20, 30.
void InstallTables(std::vector<int> battlePassGoals = {50, 80}) {
    // A new set of tables is built and handed over at each call, so battle-pass goals installed by
    // an earlier test do not linger.
    auto data = std::make_unique<GameBaseData>();
    // In order: id 1, power 10, health 100, recovery 2, move speed 2.5, attack speed 1.25,
    // critical multiple 0.5, critical percent 10, mana 100. The expected numbers in the Totals
    // cases start from these.
    data->hunterBaseData.hunterInfos.emplace_back(1, 10.0f, 100.0f, 2.0f, 2.5f, 1.25f, 0.5f, 10.0f, 100);
    for (int goal : battlePassGoals) {
        BattlePassInfo step;
        step.killCount = goal;
        data->battlePassData.battlePassInfos.push_back(step);
    }
    // The index is the skill's current level: level 0 needs 10 points, level 1 needs 20 and level
    // 2 needs 30. Levels beyond the table go on using the last entry.
    data->skillBaseData.skillLevelManaData.amount = {10, 20, 30};
    SkillInfo skill;
    skill.id = 11;
    skill.type = Enum_SkillType::CuttingSoul;
    // The base percentage applies at level 1 and each further level adds the upgrade part, so
    // level 3 gives 1.5 + 2 * 0.25 = 2.0.
    skill.damagePercent = 1.5f;
    skill.damageUpgradePercent = 0.25f;
    data->skillBaseData.skillInfos.push_back(skill);
    GameBaseData::SetInstance(std::move(data));
}

// The default id of 1 makes the item count as worn; passing MyEquipInfo::EmptyId makes an empty
// slot that still carries its abilities.
MyEquipInfo Worn(Enum_EquipType type, std::vector<AbilityInfo> abilities, int id = 1) {
    MyEquipInfo item;
    item.id = id;
    item.type = type;
    item.finalAbilityInfoList = std::move(abilities);
    return item;
}

}  // namespace

// Level and experience before the call, the amount added, and what must hold afterwards.
struct XpCase {
    int level, xp, add;
    bool leveled;
    int levelAfter, xpAfter;
};

class AddXp : public ::testing::TestWithParam<XpCase> {};

TEST_P(AddXp, LevelsUpAtTenTimesLevelPlusTwentyAndDropsTheSurplus) {
    const XpCase& c = GetParam();
    InstallTables();
    // Created before the call under test so that it catches the event a level-up sends.
    RecordedAnalytics analytics;
    UserData user;
    user.level = c.level;
    user.currentLevelXp = c.xp;
    EXPECT_EQ(user.AddXp(c.add), c.leveled);
    // The event carries the level just reached, and a call without a level-up must send nothing.
    EXPECT_EQ(analytics.events, c.leveled ? std::vector<std::string>{"PLAYER_LEVEL VALUE=" + std::to_string(c.levelAfter)}
                                          : std::vector<std::string>{});
    EXPECT_EQ(user.level, c.levelAfter);
    EXPECT_EQ(user.currentLevelXp, c.xpAfter);
    EXPECT_EQ(user.currentBattlePassKillCount, 1);  // every call counts one kill, level-up or not
}

// Level 1 needs 30 experience: 28 + 5 = 33 reaches it, and the 3 left over are dropped instead of
// carried into level 2. Level 2 needs 40, so 38 + 1 = 39 is not enough. In the last case the plain
// sum would overflow an int; it must still give exactly one level and an experience of 0.
INSTANTIATE_TEST_SUITE_P(Cases, AddXp,
                         ::testing::Values(XpCase{1, 29, 1, true, 2, 0}, XpCase{1, 28, 5, true, 2, 0},
                                           XpCase{1, 0, 1, false, 1, 1}, XpCase{2, 38, 1, false, 2, 39},
                                           XpCase{2, 39, 1, true, 3, 0},
                                           XpCase{1, INT_MAX - 1, 5, true, 2, 0}),
                         [](const auto& testCase) { return CaseName("Level{}_Xp{}_Add{}", testCase.param.level, testCase.param.xp, testCase.param.add); });

TEST(UserData, MaxXpAndIncreaseLevel) {
    UserData user;
    user.level = 2;
    user.currentLevelXp = 7;
    // Level 2 needs 2 * 10 + 20 = 40. IncreaseLevel raises the level whatever the experience is,
    // returns the new level and resets the experience.
    EXPECT_EQ(user.GetCurrentMaxXp(), 40);
    EXPECT_EQ(user.IncreaseLevel(), 3);
    EXPECT_EQ(user.GetCurrentXp(), 0);
}

// The goals become the battle-pass table, and nextIdx picks the step whose goal limits the
// counter.
struct PassCase {
    std::vector<int> goals;
    int nextIdx, before, after;
};

class BattlePassCounter : public ::testing::TestWithParam<PassCase> {};

TEST_P(BattlePassCounter, CountsToTheGoalAndNoFurther) {
    const PassCase& c = GetParam();
    InstallTables(c.goals);
    UserData user;
    user.nextBattlePassIdx = c.nextIdx;
    user.currentBattlePassKillCount = c.before;
    user.AddBattlePassKillCount();
    EXPECT_EQ(user.currentBattlePassKillCount, c.after);
}

// The counter rises by one and is held at the goal: 49 becomes 50, 50 stays, and 90 against a goal
// of 80 is pulled down to 80. Where there is no such step, because the index is past the end,
// negative or the table is empty, the counter goes to 0.
INSTANTIATE_TEST_SUITE_P(Cases, BattlePassCounter,
                         ::testing::Values(PassCase{{50, 80}, 0, 10, 11}, PassCase{{50, 80}, 0, 49, 50},
                                           PassCase{{50, 80}, 0, 50, 50}, PassCase{{50, 80}, 1, 90, 80},
                                           PassCase{{50, 80}, 2, 7, 0}, PassCase{{}, 0, 3, 0},
                                           PassCase{{50, 80}, -1, 3, 0}),
                         [](const auto& testCase) { return CaseName("Goals{}_Next{}_At{}", testCase.param.goals.size(), testCase.param.nextIdx, testCase.param.before); });

// Describes the stage state before the call, the stage to set, and the expected maxima and
// listener calls. stageFirst tells whether the STAGE_FIRST event is due.
struct StageCase {
    const char* name;
    int stageBefore, maxBefore, currentMaxBefore;
    bool over10, over20, over30;
    int value;
    int maxAfter, currentMaxAfter;
    std::vector<std::string> calls;
    bool stageFirst;
};

class SetStageNum : public ::testing::TestWithParam<StageCase> {};

TEST_P(SetStageNum, RecordsHighestStagesAndUnlocksMenusInOrder) {
    const StageCase& c = GetParam();
    // Reach the starting state through the setter itself, then listen.
    RecordedAnalytics analytics;
    UserData user;
    user.isOverStage10 = c.over10;
    user.isOverStage20 = c.over20;
    user.isOverStage30 = c.over30;
    // The order matters. Setting the highest stage first raises the all-time maximum, and the
    // lower current stage then leaves it alone. SetCurrentMaxStage comes last because SetStageNum
    // raises that value too: with 50 and then 1 it would still be 50 instead of the 1 that a
    // rebirth leaves.
    if (c.maxBefore > 0) user.SetStageNum(c.maxBefore);
    if (c.stageBefore > 0) user.SetStageNum(c.stageBefore);
    user.SetCurrentMaxStage(c.currentMaxBefore);
    RecordingUserDataListener listener;
    // The listener is attached, and the events are cleared, only after the setup, so the recorded
    // calls belong to the one SetStageNum below.
    user.SetListener(&listener);
    analytics.events.clear();

    user.SetStageNum(c.value);
    // The event is due only when the all-time maximum rises, so climbing again after a rebirth
    // does not send it.
    EXPECT_EQ(analytics.events, c.stageFirst ? std::vector<std::string>{"STAGE_FIRST VALUE=" + std::to_string(c.maxAfter)}
                                             : std::vector<std::string>{});
    EXPECT_EQ(user.StageNum(), c.value);
    EXPECT_EQ(user.StageNumMax(), c.maxAfter);
    EXPECT_EQ(user.CurrentMaxStage(), c.currentMaxAfter);
    EXPECT_EQ(listener.calls, c.calls);
    // The flags only ever go from false to true here: a stage at or below the threshold leaves one
    // that is already set.
    EXPECT_EQ(user.isOverStage10, c.over10 || c.value > 10);
    EXPECT_EQ(user.isOverStage20, c.over20 || c.value > 20);
    EXPECT_EQ(user.isOverStage30, c.over30 || c.value > 30);
}

// A threshold counts as passed only above it: stage 10 brings just the gauge update, stage 11 one
// menu call as well, and stage 31 passes all three at once, with its three menu calls before the
// gauge. AfterRebirth moves from 1 to 5, so the maximum since the rebirth becomes 5 while the
// all-time 50 stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetStageNum,
    ::testing::Values(
        StageCase{"FreshTo31", 0, 0, 0, false, false, false, 31, 31, 31,
                  {"SetRebirthIcon", "SetMenuData", "SetMenuData", "SetRebirthGauge"}, true},
        StageCase{"FreshTo11", 0, 0, 0, false, false, false, 11, 11, 11, {"SetMenuData", "SetRebirthGauge"}, true},
        StageCase{"FreshTo10", 0, 0, 0, false, false, false, 10, 10, 10, {"SetRebirthGauge"}, true},
        StageCase{"BackDown", 25, 25, 25, true, true, false, 12, 25, 25, {"SetRebirthGauge"}, false},
        StageCase{"NewHighWithFlagsSet", 40, 40, 40, true, true, true, 41, 41, 41, {"SetRebirthGauge"}, true},
        StageCase{"AfterRebirth", 1, 50, 1, true, true, true, 5, 50, 5, {"SetRebirthGauge"}, false},
        StageCase{"FlagsStayAfterRebirth", 1, 50, 1, true, true, true, 1, 50, 1, {"SetRebirthGauge"}, false}),
    [](const auto& p) { return std::string(p.param.name); });

// now stands last with a default value, so only the case that needs another clock has to name it.
struct OfflineCase {
    const char* name;
    std::int64_t lastFromNow;  // lastUpdatedDate = now + this; 0 means "never saved"
    int rewardBefore;
    std::vector<int> remainBefore;
    int rewardAfter;
    std::vector<int> remainAfter;
    std::int64_t now = 1'700'000'000;
};

class OfflineTime : public ::testing::TestWithParam<OfflineCase> {};

TEST_P(OfflineTime, SettlesTimeAwayAndStampsNow) {
    const OfflineCase& c = GetParam();
    const std::int64_t now = c.now;
    // The clock is fixed before the call so that the difference between now and the stamp is
    // exactly the case's number of seconds.
    engine::UtcClock::SetFixedUnixSeconds(now);
    UserData user;
    // A stamp of 0 has its own meaning, so the case value 0 is passed through as it is and not
    // turned into a stamp equal to now.
    user.lastUpdatedDate = c.lastFromNow == 0 ? 0 : now + c.lastFromNow;
    user.offlineRewardTime = c.rewardBefore;
    std::vector<MyDungeonInfo> dungeons;
    // The dungeon type and the remaining count are the same filler for each entry; only the timers
    // matter here.
    for (int remain : c.remainBefore) dungeons.push_back({DungeonType::SKILL, remain, 5});
    user.SetMyDungeonInfo(dungeons);

    user.UpdateOfflineTimeInfo();
    EXPECT_EQ(user.offlineRewardTime, c.rewardAfter);
    std::vector<int> remain;
    for (const MyDungeonInfo& d : user.MyDungeonInfo()) remain.push_back(d.remainTime);
    EXPECT_EQ(remain, c.remainAfter);
    // The stamp moves to now even when the time away was rejected. Otherwise a wrong stamp would
    // be met again at each later call.
    EXPECT_EQ(user.lastUpdatedDate, now);
    engine::UtcClock::UseSystem();
}

// The reward is the seconds away, capped at 43200, and it replaces the old one: 500 becomes 30.
// The timers run down by the full time and stop at 0, so after 72000 seconds 100000 becomes 28000
// and 50 becomes 0. Time that is negative or longer than 172800 seconds counts as none and leaves
// the timers alone. In the case with its own clock the stamp is 1 and not 0, so it is not taken
// for a record that was never saved.
INSTANTIATE_TEST_SUITE_P(
    Cases, OfflineTime,
    ::testing::Values(OfflineCase{"NeverSaved", 0, 0, {100}, 0, {100}},
                      OfflineCase{"HalfAMinuteReplacesTheOldReward", -30, 500, {100, 20}, 30, {70, 0}},
                      OfflineCase{"TwentyHoursCapsTheRewardNotTheTimers", -72000, 0, {100000, 50}, 43200, {28000, 0}},
                      OfflineCase{"ClockSetBackwardsCountsAsNoTime", 3600, 900, {100}, 0, {100}},
                      // Two days is the longest leap a clock is trusted with; one second more is a wrong clock.
                      OfflineCase{"TwoDaysAwayStillPays", -172800, 0, {200000, 50}, 43200, {27200, 0}},
                      OfflineCase{"ASecondMoreIsAWrongClock", -172801, 0, {200000}, 0, {200000}},
                      // After 2038 this many seconds would wrap a 32-bit count negative: a wrong clock too.
                      OfflineCase{"StampFarInThePastIsAWrongClock", -3'999'999'999LL, 0, {100}, 0, {100}, 4'000'000'000LL},
                      // A stamp left by a clock far ahead comes down to now: time away counts again from here.
                      OfflineCase{"StampFarAheadComesDownToNow", 30 * 86400, 0, {100}, 0, {100}}),
    [](const auto& p) { return std::string(p.param.name); });

// Level and points before, points added, whether at least one level was gained, and the state
// afterwards.
struct SkillCase {
    int level, point, add;
    bool leveled;
    int levelAfter, pointAfter;
};

class AddMySkill : public ::testing::TestWithParam<SkillCase> {};

TEST_P(AddMySkill, CarriesTheSurplusThroughLevels) {
    const SkillCase& c = GetParam();
    InstallTables();
    UserData user;
    // The skill has to be on the list already, since AddMySkill raises owned skills and reports an
    // error for others.
    user.mySkillList.push_back({Enum_SkillType::CuttingSoul, c.level, c.point});
    EXPECT_EQ(user.AddMySkill(Enum_SkillType::CuttingSoul, c.add), c.leveled);
    EXPECT_EQ(user.GetMySkill(Enum_SkillType::CuttingSoul)->level, c.levelAfter);
    EXPECT_EQ(user.GetMySkill(Enum_SkillType::CuttingSoul)->point, c.pointAfter);
}

// Unlike experience, surplus points carry over. Level 1 with 3 + 60 = 63 points pays 20 for level
// 2 and 30 for level 3, and keeps 13. At level 5 the last threshold repeats, so 60 points give two
// levels and leave 0. Adding zero or a negative amount changes nothing.
INSTANTIATE_TEST_SUITE_P(Cases, AddMySkill,
                         ::testing::Values(SkillCase{1, 3, 60, true, 3, 13}, SkillCase{1, 3, 0, false, 1, 3},
                                           SkillCase{1, 0, 20, true, 2, 0}, SkillCase{0, 0, 10, true, 1, 0},
                                           SkillCase{0, 4, 5, false, 0, 9}, SkillCase{5, 0, 29, false, 5, 29},
                                           SkillCase{5, 10, 50, true, 7, 0}, SkillCase{1, 3, -4, false, 1, 3}),
                         [](const auto& testCase) { return CaseName("Level{}_Point{}_Add{}", testCase.param.level, testCase.param.point, testCase.param.add); });

TEST(UserData, SkillLookupsAndDamage) {
    InstallTables();
    UserData user;
    user.mySkillList.push_back({Enum_SkillType::CuttingSoul, 1, 0});
    // At level 1 the second threshold applies, which is 20.
    EXPECT_EQ(user.GetCurrentSkillLevelMaxPoint(Enum_SkillType::CuttingSoul), 20);
    EXPECT_FLOAT_EQ(user.GetSkillDamagePercent(Enum_SkillType::CuttingSoul), 1.5f);
    user.GetMySkill(Enum_SkillType::CuttingSoul)->level = 3;
    EXPECT_FLOAT_EQ(user.GetSkillDamagePercent(Enum_SkillType::CuttingSoul), 2.0f);
    // The id comes from the skill table, while the level used for the damage comes from the
    // player's own list.
    EXPECT_EQ(user.GetMySkillIdByType(Enum_SkillType::CuttingSoul), 11);
    // SoulBlade is not in the installed table, so the lookup gives null; callers must check before
    // using the pointer.
    EXPECT_EQ(user.GetSkillInfo(Enum_SkillType::SoulBlade), nullptr);

    engine::Log::ClearRecent();
    EXPECT_EQ(user.GetMySkill(Enum_SkillType::SoulBlade), nullptr);
    // Adding points to a skill the player lacks gives false and an error in the log that names the
    // skill.
    EXPECT_FALSE(user.AddMySkill(Enum_SkillType::SoulBlade, 5));
    EXPECT_TRUE(engine::Log::Contains("AddMySkill: no skill SoulBlade", engine::LogLevel::Error));
}

TEST(UserData, DecksAndActiveSkills) {
    UserData user;
    user.mySkillList = {{Enum_SkillType::CuttingSoul, 1, 0}, {Enum_SkillType::SoulBlade, 2, 0}};
    user.activeSkillSetInfoList.resize(3);
    EXPECT_EQ(user.activeSkillSetInfoList[0].types[3], Enum_SkillType::None);  // a new deck is four empty slots
    user.activeSkillSetInfoList[1].types[2] = Enum_SkillType::SoulBlade;
    user.activeSkillIndex = Enum_SkillNavi::Second;

    // The lookup takes two steps: the slot of the chosen deck gives a type, and that type is then
    // searched in mySkillList. Slot 2 of the second deck leads to SoulBlade.
    EXPECT_EQ(user.GetMyActiveSkill(2)->type, Enum_SkillType::SoulBlade);
    EXPECT_EQ(user.GetMyActiveSkill(0), nullptr);  // empty slot: no such skill
    // Slots run from 0 to 3, and a number on either side gives null instead of reading outside the
    // array.
    EXPECT_EQ(user.GetMyActiveSkill(-1), nullptr);
    EXPECT_EQ(user.GetMyActiveSkill(4), nullptr);
    EXPECT_TRUE(user.IsActiveSkill(Enum_SkillType::SoulBlade));
    // Without a deck argument the chosen deck is searched; naming the first deck looks there
    // instead, and that one is empty.
    EXPECT_FALSE(user.IsActiveSkill(Enum_SkillType::SoulBlade, Enum_SkillNavi::First));
    // Owning a skill is not enough to make it active; it has to sit in the deck.
    EXPECT_FALSE(user.IsActiveSkill(Enum_SkillType::CuttingSoul));
    // With three decks the valid indexes are 0 to 2, so 3 gives null.
    EXPECT_EQ(user.GetActiveSkillSetInfo(3), nullptr);
}

// Upgrade and rebirth levels plus the worn items, with the seven totals they must add up to.
struct TotalsCase {
    const char* name;
    int powerLv, hpLv, recoveryLv, rebirthLv;
    std::vector<MyEquipInfo> worn;
    // hp, recovery, power, attack speed, critical multiple, critical percent, move speed
    std::array<float, 7> expected;
};

class Totals : public ::testing::TestWithParam<TotalsCase> {};

TEST_P(Totals, CombineHeroUpgradesItemsAndRebirth) {
    const TotalsCase& c = GetParam();
    InstallTables();
    UserData user;
    user.powerLv = c.powerLv;
    user.hpLv = c.hpLv;
    user.recoveryLv = c.recoveryLv;
    user.rebirthLv = c.rebirthLv;
    user.activeEquipInfoList = c.worn;
    RecordingUserDataListener hero;
    user.SetListener(&hero);

    user.CheckAndSetTotalAbility();
    // The order has to match the expected array in TotalsCase, since the values are compared by
    // index.
    const std::array<float, 7> totals{user.TotalHp(), user.TotalRecovery(), user.TotalPower(),
                                      user.TotalAttackSpeed(), user.TotalCriticalMultiple(),
                                      user.TotalCriticalPercent(), user.TotalMoveSpeed()};
    for (std::size_t i = 0; i < totals.size(); ++i) EXPECT_FLOAT_EQ(totals[i], c.expected[i]) << "total " << i;
    // The listener is told once, after the calculation, and receives the same seven values the
    // getters return.
    EXPECT_EQ(hero.calls, std::vector<std::string>{"SetData"});
    EXPECT_EQ(hero.lastTotals, totals);
}

using A = Enum_AbilityType;
using E = Enum_EquipType;

INSTANTIATE_TEST_SUITE_P(
    Cases, Totals,
    ::testing::Values(
        TotalsCase{"BareHero", 1, 1, 1, 0, {}, {100, 2, 10, 1.25f, 0.5f, 10, 2.5f}},
        TotalsCase{"Upgrades", 2, 3, 4, 0, {}, {200, 17, 15, 1.25f, 0.5f, 10, 2.5f}},
        TotalsCase{"TwoHpPercentItemsAndRebirthTwo", 1, 1, 1, 2,
                   {Worn(E::Armor, {{A::HpPercent, 0.1f}}), Worn(E::Helmet, {{A::HpPercent, 0.1f}})},
                   {132, 2, 11, 1.25f, 0.5f, 10, 2.5f}},
        TotalsCase{"EveryStatAbility", 1, 1, 1, 1,
                   {Worn(E::Sword, {{A::PowerAmount, 5}, {A::PowerPercent, 0.5f}, {A::PowerSpeedAmount, 0.25f},
                                    {A::PowerSpeedPercent, 0.2f}}),
                    Worn(E::Ring, {{A::CriticalAmountPercent, 0.25f}, {A::CriticalPercent, 5},
                                   {A::MoveSpeedAmount, 0.5f}, {A::MoveSpeedPercent, 0.1f}, {A::HpAmount, 20}}),
                    Worn(E::Ring, {{A::ManaAmount, 50}, {A::DoubleCoinPercent, 1}, {A::ManaRecoverySpeed, 3},
                                   {A::DoubleMaterialPercent, 1}})},
                   {126, 2, 23.625f, 1.8f, 0.75f, 15, 3.3f}},
        TotalsCase{"EmptySlotsAddNothing", 1, 1, 1, 0,
                   {Worn(E::Sword, {{A::PowerAmount, 500}}, MyEquipInfo::EmptyId)},
                   {100, 2, 10, 1.25f, 0.5f, 10, 2.5f}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(UserData, TotalsWithoutHeroTableKeepTheOldValues) {
    // Removes the shared tables altogether, so later tests that need them have to install their
    // own.
    GameBaseData::SetInstance(nullptr);
    UserData user;
    engine::Log::ClearRecent();
    user.CheckAndSetTotalAbility();
    // The new record started at 0, so 0 here means the calculation stopped without writing
    // anything.
    EXPECT_EQ(user.TotalHp(), 0.0f);
    EXPECT_TRUE(engine::Log::Contains("the hero table is empty", engine::LogLevel::Error));
}

// The coins held, the three upgrade levels, and whether the menu should be alerted.
struct AlertCase {
    int coin, powerLv, hpLv, recoveryLv;
    bool alert;
};

class UpgradeAlert : public ::testing::TestWithParam<AlertCase> {};

TEST_P(UpgradeAlert, RaisedWhenAnyUpgradeIsAffordable) {
    const AlertCase& c = GetParam();
    UserData user;
    user.powerLv = c.powerLv;
    user.hpLv = c.hpLv;
    user.recoveryLv = c.recoveryLv;
    user.SetCoin(c.coin);
    RecordingUserDataListener menu;
    // Attached after the coins are set, so only the explicit check below can add to the recorded
    // calls.
    user.SetListener(&menu);
    user.CheckUpgradeAlert();
    // One alert is expected even when all three upgrades are affordable, as with 100 coins and
    // three levels of 1.
    EXPECT_EQ(menu.calls, c.alert ? std::vector<std::string>{"SetAlert(Upgrade)"} : std::vector<std::string>{});
}

// Level 1 costs 100, so 99 coins are not enough. 250 coins pay for level 2 but not for level 3,
// and a single affordable upgrade is sufficient. At 100 coins a level, 30,000,000 comes to
// 3,000,000,000, which is above INT_MAX and must still count as too expensive. A level of 0 is not
// free: no coins give no alert, while 100 coins do.
INSTANTIATE_TEST_SUITE_P(Cases, UpgradeAlert,
                         ::testing::Values(AlertCase{99, 1, 1, 1, false}, AlertCase{100, 1, 1, 1, true},
                                           AlertCase{250, 3, 3, 2, true}, AlertCase{250, 3, 3, 3, false},
                                           AlertCase{INT_MAX, 30'000'000, 30'000'000, 30'000'000, false},
                                           AlertCase{0, 0, 0, 0, false}, AlertCase{100, 0, 5, 5, true}),
                         [](const auto& testCase) { const auto& c = testCase.param; return CaseName("Coin{}_Levels{}_{}_{}", c.coin, c.powerLv, c.hpLv, c.recoveryLv); });

TEST(UserData, CoinsAndCash) {
    UserData user;
    // Upgrades at level 1 keep the price at 100, so the 150 coins set below are enough for an
    // alert.
    user.powerLv = user.hpLv = user.recoveryLv = 1;
    RecordingUserDataListener menu;
    user.SetListener(&menu);

    // Earning nothing still checks the alert and clears the effect amount.
    user.SetCoin(150);
    EXPECT_EQ(user.EarnCoin(0), 150);
    EXPECT_EQ(menu.calls, std::vector<std::string>{"SetAlert(Upgrade)"});
    EXPECT_EQ(user.GetLastEarnCoinForEffect(), 0);

    EXPECT_EQ(user.EarnCoin(25), 175);
    EXPECT_EQ(user.GetLastEarnCoinForEffect(), 25);
    // Reading the amount also clears it, so the same earning cannot be shown twice.
    EXPECT_EQ(user.GetLastEarnCoinForEffect(), 0);

    engine::Log::ClearRecent();
    EXPECT_FALSE(user.IsEnoughToSpendCoin(176));
    // A purchase that costs too much takes nothing and returns the unchanged 175. Spending exactly
    // what is there is allowed and leaves 0.
    EXPECT_EQ(user.SpendCoin(176), 175);
    EXPECT_TRUE(engine::Log::Contains("coin is not emough", engine::LogLevel::Error));
    EXPECT_EQ(user.SpendCoin(175), 0);

    EXPECT_EQ(user.SpendCash(1), 0);
    EXPECT_TRUE(engine::Log::Contains("cash is not emough", engine::LogLevel::Error));
    EXPECT_EQ(user.EarnCash(7), 7);
    EXPECT_TRUE(user.IsEnoughToSpendCash(7));

    // A rich player stays rich: earnings stop at the 32-bit limit instead of wrapping negative.
    user.SetCoin(INT_MAX - 10);
    EXPECT_EQ(user.EarnCoin(1000), INT_MAX);
    // Cash stood at 7 before this, so the plain sum would pass the limit as well.
    user.EarnCash(INT_MAX);
    EXPECT_EQ(user.GetCash(), INT_MAX);
}

TEST(UserData, ItemsAndSlots) {
    // Starts from a text because that is how a returning player's counter arrives.
    auto user = *UserData::FromJsonText(R"({"_equipIncreaseId": 41})");
    EXPECT_EQ(user.GetNextEquipId(), 42);
    // The number handed out must already be in the saved text; otherwise a reload could give the
    // same number to a second item.
    EXPECT_EQ(user.ToJsonText().find("\"_equipIncreaseId\": 42") != std::string::npos, true);
    EXPECT_EQ(UserData().GetNextEquipId(), 1);

    EXPECT_EQ(user.GetCurrentWeaponId(), MyEquipInfo::EmptyId);  // no slots at all
    // Now the slots exist but are empty, unlike the line above, where the list has no entries at
    // all; both states have to be handled.
    user.activeEquipInfoList.assign(UserData::ActiveEquipSlotCount, Worn(E::None, {}, MyEquipInfo::EmptyId));
    user.activeEquipInfoList[0] = Worn(E::Sword, {}, 7);
    user.activeEquipInfoList[0].grade = Enum_Grade::Legend;
    EXPECT_EQ(user.GetCurrentWeaponId(), 7);
    EXPECT_EQ(user.GetCurrentWeaponGrade(), Enum_Grade::Legend);
    EXPECT_TRUE(user.GetActiveEquipInfo(5)->IsEmpty());
    // Slot 5 is the last one and 6 lies beyond it, so an empty slot gives an item that reports
    // itself empty, while a missing slot gives null.
    EXPECT_EQ(user.GetActiveEquipInfo(6), nullptr);

    // Removes the first item with that kind and number only.
    MyEquipInfo a = Worn(E::Ring, {}, 1);
    a.myId = 3;
    MyEquipInfo b = Worn(E::Sword, {}, 1);
    b.myId = 3;
    // The sword shares its number with both rings and stands first, so a search by number alone
    // would remove the wrong item. The second ring shows that the removal stops after one match.
    user.myEquipList = {b, a, a};
    user.RemoveEquip(E::Ring, 3);
    ASSERT_EQ(user.myEquipList.size(), 2u);
    EXPECT_EQ(user.myEquipList[0].type, E::Sword);
    EXPECT_EQ(user.myEquipList[1].type, E::Ring);
    engine::Log::ClearRecent();
    user.RemoveEquip(E::Helmet, 3);
    // When nothing matches, the list stays as it is and the error names the number and the type.
    EXPECT_EQ(user.myEquipList.size(), 2u);
    EXPECT_TRUE(engine::Log::Contains("RemoveEquip: no item 3 of type Helmet", engine::LogLevel::Error));
}
