// Dungeon runs played through the real scenes: entry, each kind's set-up and spawns, the countdown, the end
// of a run and its rewards, the re-entry cool-downs.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/HunterPaladin.h"
#include "game/characters/Monster.h"
#include "game/menus/common/BotUIController.h"
#include "game/model/GameBaseData.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/player/UtilityFunctions.h"
#include "game/stage/StageController.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// These shortcuts dereference what they find without a check, so the scenes must be up before a
// test calls them. They look the object up afresh on each call, which is why the tests that
// restart the game call them again instead of reusing a reference taken before.
UserData& Record(GameHarness& h) { return *h.Get<DataManager>()->Record(); }
StageController& Stage(GameHarness& h) { return *h.Get<StageController>(); }
HunterPaladin& Hero(GameHarness& h) { return *h.Get<HunterPaladin>(); }
BotUIController& Bot() { return *BotUIController::Instance(); }

// Returns a snapshot of raw pointers, so a caller can kill while walking it. A monster counts by
// its status and by being active in the scene, not by its HP: the coin dungeon's boss stands at
// zero HP and still has to be found.
std::vector<Monster*> LivingMonsters(GameHarness& h) {
    std::vector<Monster*> out;
    for (Monster* m : h.runtime().FindObjectsOfType<Monster>())
        if (m->Status() != EnumStatus::die && m->gameObject().activeInHierarchy()) out.push_back(m);
    return out;
}

/// The hero can neither hurt nor be hurt: the test decides every kill.
void PacifyHero(GameHarness& h) {
    HunterPaladin& hero = Hero(h);
    // The third value is the hero's damage: zero here, 1e7 in the test where every swing must
    // kill. Move speed is passed back unchanged, and the current HP is written along with the
    // maximum so that he starts full at the new value.
    hero.SetData(1e9f, 0, 0, 1, 0, 0, hero._moveSpeed);
    hero._hp = 1e9f;
}

// An empty reference counts as not shown, so the check can be used on HUD parts that may not be
// set. A part that is on under a parent that is off counts as not shown too.
bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

/// Boots into the game with the dungeons open (past stage 20).
void BootPastStage20(GameHarness& h) {
    // The fatal assertions used here and in the next two helpers need a function that returns
    // void, so these helpers hand nothing back.
    ASSERT_TRUE(h.Boot());
    h.Frame();
    // The record gets the stage first and the controller is then asked to go there; a little over
    // a second lets that change finish. Stage 22 is also the number the tests expect to find again
    // after a run.
    Record(h).SetStageNum(22);
    Stage(h).SetStage(22);
    h.Advance(1.05);
}

/// Enters `type` and plays until the run is set up behind the fade.
void Enter(GameHarness& h, DungeonType type) {
    Stage(h).EnterDungeon(type);
    // Only just enough time for the set-up: tests take the clock right after this as the start of
    // the run, and the coin run is checked to last thirty seconds from there to within 0.1.
    h.Advance(1.02);
    ASSERT_TRUE(Stage(h).IsDungeon());
    ASSERT_EQ(Stage(h).DungeonType(), type);
}

/// Enters `type` past stage 20 with the hero pacified.
void EnterPacified(GameHarness& h, DungeonType type) {
    BootPastStage20(h);
    Enter(h, type);
    // Pacifying comes last, so the values it forces stand whatever the entry did to the hero.
    PacifyHero(h);
}

/// Kills every living monster as the hero's normal attack would (which counts skill-dungeon bosses).
int KillAll(GameHarness& h, bool byAttack = true) {
    int kills = 0;
    for (Monster* m : LivingMonsters(h)) {
        // The attack is counted before the kill because the third boss's death ends the run inside
        // TryKill, and the payout reads the count at that moment. The state is asked again for
        // each monster, since an earlier kill in the loop may have ended the run.
        if (byAttack && Stage(h).DungeonType() == DungeonType::SKILL && Stage(h).IsDungeon())
            Stage(h).KillSkillDungeonBoss();
        // The last argument makes it a kill whatever HP is left, so zero damage is enough.
        Hero(h).TryKill(m, 0, true);
        ++kills;
    }
    return kills;
}

// Replaces the random source for as long as the object lives; the destructor takes the script out
// again, so later draws don't depend on it. Values pushed through the pointer are meant to be
// drawn in the order they were pushed.
struct ScriptedDraws {
    engine::ScriptedRandom* random;
    ScriptedDraws() {
        auto source = std::make_unique<engine::ScriptedRandom>();
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
        // Random owns the source from then on, so the pointer is good only while this source is
        // installed.
        random = source.get();
        engine::Random::SetSource(std::move(source));
    }
    ~ScriptedDraws() { engine::Random::SetSource(nullptr); }
};

}  // namespace

// Each boss counted as an attack kill is worth ten points. Bosses 1 and 2 are counted and boss 3
// is not, so the run pays 2 x 10 = 20 although all three fell.
TEST(StageDungeon, SkillDungeonBringsThreeBossesOneAfterAnotherAndPaysOnlyTheHerosAttackKills) {
    GameHarness h;
    BootPastStage20(h);
    StageController& stage = Stage(h);
    // Entering with another tab open: every tab closes and the bottom menu hides.
    Bot().ToggleTabSkillDeckOpen(EnumBotTab::AdLoading);
    ASSERT_TRUE(h.Find("Canvas/Tabs/AdLoading")->activeInHierarchy());
    Enter(h, DungeonType::SKILL);
    EXPECT_FALSE(h.Find("Canvas/Tabs/AdLoading")->activeInHierarchy());
    EXPECT_FALSE(Shown(stage.hud.bottomMenu));
    EXPECT_TRUE(Shown(stage.hud.objSliderDungeonStage));
    EXPECT_FALSE(Shown(stage.hud.objSliderStage));
    EXPECT_FALSE(Shown(stage.hud.iconDungeonTimer));
    EXPECT_TRUE(Shown(stage._dungeonExpandBg));
    EXPECT_EQ(stage.hud.txtDungeonStage->text(), "Skill dungeon");
    EXPECT_FLOAT_EQ(stage.hud.sliderDungeonStage->maxValue(), 3.0f);
    EXPECT_NEAR(Hero(h).transform().localPosition().x, -5.0f, 0.01f);
    EXPECT_NEAR(Hero(h).transform().localPosition().y, -1.1f, 0.01f);
    PacifyHero(h);

    // Boss 1 a second after the set-up, at x = 3, with the skill additions in place of its table values.
    ASSERT_TRUE(h.RunUntil([&] { return !LivingMonsters(h).empty(); }, 1.2));
    Monster* boss = LivingMonsters(h)[0];
    EXPECT_NEAR(boss->transform().localPosition().x, 3.0f, 0.1f);
    const MonsterBaseData& table = GameBaseData::Instance().monsterBaseData;
    // The addition is multiplied by the boss's number and no table HP is added: once for the first
    // boss, twice for the second.
    EXPECT_FLOAT_EQ(boss->_maxHp, static_cast<float>(table.dungeonSkillHpAdd));
    EXPECT_TRUE(Shown(stage.hud.objSliderBossStage));
    const double firstBossAt = engine::Time::time;

    // Boss 2 comes at the first 2.5-s check after boss 1 fell, at x = 7.
    KillAll(h);
    // Waits until 2.4 s after the first boss appeared, however long the steps between took. The
    // 0.15 s that follow reach 2.55 s, so the 2.5-s check lies between the two looks at the field.
    h.Advance(firstBossAt + 2.4 - engine::Time::time);
    EXPECT_TRUE(LivingMonsters(h).empty());
    h.Advance(0.15);
    ASSERT_EQ(LivingMonsters(h).size(), 1u);
    EXPECT_NEAR(LivingMonsters(h)[0]->transform().localPosition().x, 7.0f, 0.25f);
    EXPECT_FLOAT_EQ(LivingMonsters(h)[0]->_maxHp, 2.0f * static_cast<float>(table.dungeonSkillHpAdd));

    KillAll(h);
    ASSERT_TRUE(h.RunUntil([&] { return !LivingMonsters(h).empty(); }, 2.6));
    // Each boss stands 4 further right than the one before: 3, 7, 11.
    EXPECT_NEAR(LivingMonsters(h)[0]->transform().localPosition().x, 11.0f, 0.25f);

    // The third falls to a skill: it ends the run but earns no points.
    const std::vector<SkillInfo>& skills = GameBaseData::Instance().skillBaseData.skillInfos;
    KillAll(h, false);
    // No frame passes between the kill and this check: the last death ends the run, pays and
    // clears the count in the same call.
    EXPECT_FALSE(stage.IsDungeon());
    EXPECT_EQ(stage.killSkillBossCount, 0);
    ASSERT_EQ(stage.dungeonRewardSkill.size(), 2u);  // 20 points: 6 to #10, 14 to one of #6..#9
    EXPECT_EQ(stage.dungeonRewardSkill[0], skills[10].type);
    bool secondInRange = false;
    // The draws are not scripted in this test, so any skill from #6 to #9 is a right answer.
    for (int i = 6; i <= 9; ++i) secondInRange |= stage.dungeonRewardSkill[1] == skills[static_cast<std::size_t>(i)].type;
    EXPECT_TRUE(secondInRange);
    EXPECT_EQ(Bot().CurrentTab(), EnumBotTab::DungeonReward);
    EXPECT_TRUE(Shown(stage.hud.bottomMenu));
    h.Advance(1.05);
    EXPECT_EQ(Record(h).StageNum(), 22);
    EXPECT_TRUE(Shown(stage.hud.objSliderStage));
    EXPECT_FALSE(Shown(stage.hud.objSliderDungeonStage));
}

// Unlike the runs that use KillAll, nothing here raises the boss count by hand. The hero fights by
// himself, so the thirty points show that his real swings are counted.
TEST(StageDungeon, TheHerosOwnAttacksOnAllThreeSkillBossesEarnThirtyPoints) {
    GameHarness h;
    BootPastStage20(h);
    StageController& stage = Stage(h);
    // Points start from zero and no skill is close to a level-up that would use some up, so the
    // sum at the end is exactly what the run paid.
    for (MySkillInfo& skill : Record(h).mySkillList) {
        skill.level = 5;
        skill.point = 0;
    }
    Enter(h, DungeonType::SKILL);
    HunterPaladin& hero = Hero(h);
    hero.SetData(1e9f, 0, 1e7f, 1, 0, 0, hero._moveSpeed);  // every swing kills
    hero._hp = 1e9f;
    ASSERT_TRUE(h.RunUntil([&] { return !stage.IsDungeon(); }, 30.0));
    int total = 0;
    for (const MySkillInfo& skill : Record(h).mySkillList) total += skill.point;
    EXPECT_EQ(total, 30);
    EXPECT_EQ(stage.killSkillBossCount, 0);
    EXPECT_EQ(stage.dungeonRewardSkill.front(), GameBaseData::Instance().skillBaseData.skillInfos[10].type);
}

TEST(StageDungeon, ThreeSkillBossKillsShareThirtyPointsAsDrawn) {
    GameHarness h;
    BootPastStage20(h);
    StageController& stage = Stage(h);
    UserData& user = Record(h);
    // Level 5 everywhere: no share reaches the next level, so the points show as they were granted.
    for (MySkillInfo& skill : user.mySkillList) {
        skill.level = 5;
        skill.point = 0;
    }
    // The run is faked by setting the controller's state directly: the payout needs only the kind,
    // the flag and the count of three, so no fight has to be played.
    stage._isDungeon = true;
    stage._dungeonType = DungeonType::SKILL;
    stage.killSkillBossCount = 3;
    {
        // The block keeps the script to the payout alone; it must be in place before ReturnToStage
        // draws, and is gone before the checks.
        ScriptedDraws draws;
        // #6 + 2; a = 1; b = 1 (again), 4; c = 4, 1 (again), 0; l = 7; m = 3.
        for (int v : {2, 1, 1, 4, 4, 1, 0, 7, 3}) draws.random->PushInt(v);
        stage.ReturnToStage();
    }
    const std::vector<SkillInfo>& skills = GameBaseData::Instance().skillBaseData.skillInfos;
    // Pairs of skill index and points. The first 20 points go 6 to #10 and 14 to #8, which is 6 +
    // 2. The last ten go to three different skills, a repeated draw being drawn again: #1, #4 and
    // #0. The draws 7 and 3 cut those ten into 3, 4 and 3.
    const std::vector<std::pair<int, int>> expected{{10, 6}, {8, 14}, {1, 3}, {4, 4}, {0, 3}};
    ASSERT_EQ(stage.dungeonRewardSkill.size(), expected.size());
    int total = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Enum_SkillType type = skills[static_cast<std::size_t>(expected[i].first)].type;
        EXPECT_EQ(stage.dungeonRewardSkill[i], type) << i;
        EXPECT_EQ(user.GetMySkill(type)->point, expected[i].second) << i;
        total += user.GetMySkill(type)->point;
    }
    EXPECT_EQ(total, 30);
    EXPECT_EQ(stage.killSkillBossCount, 0);
    EXPECT_EQ(Bot().CurrentTab(), EnumBotTab::DungeonReward);
}

TEST(StageDungeon, CoinDungeonPaysEverySwingAndSkillForThirtySecondsAndItsBossNeverDies) {
    GameHarness h;
    BootPastStage20(h);
    StageController& stage = Stage(h);
    const int coinsBefore = Record(h).GetCoin();
    Enter(h, DungeonType::COIN);
    const double start = engine::Time::time;
    EXPECT_TRUE(Shown(stage.hud.iconDungeonTimer));
    EXPECT_FALSE(Shown(stage.hud.objSliderBossStage));
    EXPECT_FALSE(Shown(stage._dungeonExpandBg));
    // The coin boss is there as soon as the run is set up, so there is no wait for a spawn as in
    // the skill dungeon.
    std::vector<Monster*> bosses = LivingMonsters(h);
    ASSERT_EQ(bosses.size(), 1u);
    EXPECT_FLOAT_EQ(bosses[0]->_maxHp, 0.0f);

    h.Advance(10.0);
    // Slightly more than ten of the thirty seconds are gone, and the rest, just under twenty, is
    // shown with its fraction cut off.
    EXPECT_EQ(stage.hud.txtDungeonTimer->text(), "00:19");
    // A skill pays its damage once and leaves the boss the hero's target.
    Hero(h)._mana = static_cast<float>(Hero(h)._maxMana);
    const int beforeSkill = stage.dungeonRewardCoin;
    ASSERT_TRUE(stage.ClickSkill2(Record(h).GetMyActiveSkill(0), true));
    h.Advance(3.0);
    EXPECT_GT(stage.dungeonRewardCoin, beforeSkill);
    EXPECT_EQ(Hero(h).GetTargetCount(), 1);

    ASSERT_TRUE(h.RunUntil([&] { return !stage.IsDungeon(); }, 20.0));
    EXPECT_NEAR(engine::Time::time - start, 30.0, 0.1);
    EXPECT_EQ(bosses[0]->Status() == EnumStatus::die, false);
    EXPECT_GT(stage.dungeonRewardCoin, 0);
    // Coins go into the record as they are earned, and the reward total keeps pace with them; the
    // two must agree at the end.
    EXPECT_EQ(Record(h).GetCoin() - coinsBefore, stage.dungeonRewardCoin);
    EXPECT_EQ(Bot().CurrentTab(), EnumBotTab::DungeonReward);
    // A swing under way at the end pays after the panel opened: the panel shows what was paid, that one too.
    h.Advance(1.0);
    EXPECT_EQ(Record(h).GetCoin() - coinsBefore, stage.dungeonRewardCoin);
    EXPECT_EQ(h.Find("Canvas/Tabs/DungeonReward/Body/Coins/Amount")->GetComponent<engine::ui::Text>()->text(),
              UtilityFunctions::GetAmountWithComma(stage.dungeonRewardCoin));
}

TEST(StageDungeon, TimedMaterialDungeonFillsItsBarAtFiftyKillsAndGoesOnUntilTheCountdown) {
    GameHarness h;
    EnterPacified(h, DungeonType::CRAFT_ABC);
    StageController& stage = Stage(h);
    const double start = engine::Time::time;
    EXPECT_TRUE(Shown(stage.hud.iconDungeonTimer));
    EXPECT_FLOAT_EQ(stage.hud.sliderDungeonStage->maxValue(), 50.0f);
    EXPECT_EQ(stage._monsterTotalNum, 150);
    // The predicate also does the killing: each time it is asked it clears the field, then looks
    // at the count. The limit of 29 s keeps this part inside the countdown.
    ASSERT_TRUE(h.RunUntil([&] {
        KillAll(h);
        return stage._killMonsterNum >= 50;
    }, 29.0));
    h.Advance(0.55);
    EXPECT_TRUE(stage.IsDungeon());
    EXPECT_FLOAT_EQ(stage.hud.sliderDungeonStage->value(), 50.0f);
    // The monsters keep their table values.
    const MonsterInfo& imp = GameBaseData::Instance().monsterBaseData.dungeonAMonsterInfos.at(0);
    ASSERT_TRUE(h.RunUntil([&] { return !LivingMonsters(h).empty(); }, 2.0));
    EXPECT_FLOAT_EQ(LivingMonsters(h)[0]->_maxHp, imp.BaseHp());

    ASSERT_TRUE(h.RunUntil([&] {
        KillAll(h);
        return !stage.IsDungeon();
    }, 31.0));
    // Two endings are right: all 150 monsters killed, or time run out. The start was read just
    // after the countdown began, hence 29.95 rather than 30.
    EXPECT_TRUE(stage._killMonsterNum == 150 || engine::Time::time - start >= 29.95);
    ASSERT_FALSE(stage.dungeonRewardMaterial.empty());
    EXPECT_EQ(Bot().CurrentTab(), EnumBotTab::DungeonReward);
}

TEST(StageDungeon, EndlessMaterialRunGrowsWithEveryMonsterAndEndsOnlyWithTheHerosDeath) {
    GameHarness h;
    BootPastStage20(h);
    // The run's growth follows the hero as he entered it.
    const float heroHp = Record(h).TotalHp(), heroRecovery = Record(h).TotalRecovery(), heroPower = Record(h).TotalPower();
    Enter(h, DungeonType::CRAFT_ALL);
    PacifyHero(h);
    StageController& stage = Stage(h);
    EXPECT_EQ(stage.hud.txtDungeonStage->text(), "Material Dungeon (All Materials)");
    EXPECT_FALSE(Shown(stage.hud.iconDungeonTimer));
    EXPECT_FLOAT_EQ(stage.hud.sliderDungeonStage->maxValue(), 200.0f);
    // The spawn count is looked at before the killing, so the tenth monster is still alive when
    // the loop stops.
    ASSERT_TRUE(h.RunUntil([&] {
        if (stage._spawnMonsterNum >= 10) return true;
        KillAll(h);
        return false;
    }, 10.0));
    ASSERT_GE(stage._monsterList.size(), 10u);
    Monster* tenth = stage._monsterList[9].get();
    ASSERT_NE(tenth, nullptr);
    const MonsterBaseData& table = GameBaseData::Instance().monsterBaseData;
    float baseHp = -1, basePower = -1;
    // The object's name tells which kind was spawned. If none matched, the -1 values would stay
    // and the comparisons below would fail.
    for (const MonsterInfo& kind : table.dungeonAllMonsterInfos)
        if (kind.Template() == tenth->gameObject().name()) {
            baseHp = kind.BaseHp();
            basePower = kind.BasePower();
        }
    // The growth is crosswise: monster HP rises with the hero's power, monster power with his HP
    // and recovery.
    const float hpAdd = static_cast<float>(table.dungeonAllHpAdd) + heroPower * table.dungeonAllHpAddPerHeroPower;
    const float powerAdd = static_cast<float>(table.dungeonAllPowerAdd) + heroHp * table.dungeonAllPowerAddPerHeroHp +
                           heroRecovery * table.dungeonAllPowerAddPerHeroRecovery;
    EXPECT_GT(hpAdd, 0.0f);
    EXPECT_GT(powerAdd, 0.0f);
    // The addition is taken once per monster spawned so far: with an addition of 3, the tenth
    // would stand 30 above its table value.
    EXPECT_NEAR(tenth->_maxHp, baseHp + 10.0f * hpAdd, 1e-3f);
    EXPECT_NEAR(tenth->_power, basePower + 10.0f * powerAdd, 1e-3f);

    // No countdown: still on after more than thirty seconds.
    h.Advance(32.0);
    EXPECT_TRUE(stage.IsDungeon());
    KillAll(h);
    Hero(h).GetDamage(0, true);
    // A death takes two seconds to end the run; the return to the stage then needs about one more.
    h.Advance(2.05);
    EXPECT_FALSE(stage.IsDungeon());
    // Drops are random, so the run may have earned nothing. The panel must be open exactly when
    // there is something to show.
    EXPECT_EQ(Bot().CurrentTab() == EnumBotTab::DungeonReward, !stage.dungeonRewardMaterial.empty());
    h.Advance(1.05);
    EXPECT_EQ(Record(h).StageNum(), 22);
    EXPECT_EQ(Hero(h).Status(), EnumStatus::idle);
}

TEST(StageDungeon, ATimedRunEndedByDeathLeavesNoCountdownForTheNextRun) {
    GameHarness h;
    BootPastStage20(h);
    StageController& stage = Stage(h);
    Enter(h, DungeonType::CRAFT_DEF);
    // Five seconds in, about 25 s of the countdown are left when the hero dies. If they lived on,
    // they would end the next run.
    h.Advance(5.0);
    Hero(h).GetDamage(0, true);
    h.Advance(2.05);
    ASSERT_FALSE(stage.IsDungeon());
    EXPECT_EQ(stage._dungeonTime, 0.0f);
    h.Advance(1.1);
    EXPECT_EQ(Record(h).StageNum(), 22);

    Enter(h, DungeonType::SKILL);
    PacifyHero(h);
    // Longer than a full countdown, so any time left over from the first run would have struck by
    // now.
    h.Advance(31.0);
    EXPECT_TRUE(stage.IsDungeon());
    EXPECT_EQ(stage.hud.txtDungeonTimer->text(), "");
}

TEST(StageDungeon, ADeathAsTheCountdownEndsEndsTheRunOnceAndCostsNoStage) {
    GameHarness h;
    EnterPacified(h, DungeonType::CRAFT_ABC);
    StageController& stage = Stage(h);
    // About 1.5 s remain. The death below needs 2 s to take effect, so the countdown ends the run
    // first and the death's own end arrives half a second later, when no run is on.
    h.Advance(28.5);
    // The pacified hero kills nothing, so a reward is put in by hand; without one the panel would
    // not open.
    stage.dungeonRewardMaterial.emplace_back(Enum_MaterialType::A, 1);
    Hero(h).GetDamage(0, true);
    ASSERT_TRUE(h.RunUntil([&] { return !stage.IsDungeon(); }, 2.0));  // the countdown first
    EXPECT_EQ(Bot().CurrentTab(), EnumBotTab::DungeonReward);
    h.Advance(3.0);  // the death's own end comes and goes
    EXPECT_EQ(Bot().CurrentTab(), EnumBotTab::DungeonReward);
    EXPECT_EQ(Record(h).StageNum(), 22);
    EXPECT_NE(Hero(h).Status(), EnumStatus::die);

    // Killed by the run's monsters under the return's fade: still the run's death, no stage lost.
    Bot().ToggleTab(EnumBotTab::DungeonReward);
    Enter(h, DungeonType::COIN);
    ASSERT_TRUE(h.RunUntil([&] { return !stage.IsDungeon(); }, 31.0));
    // Halfway through the return the run is already over but the stage is not yet set up. A death
    // taken for an ordinary stage death here would leave the player on stage 21.
    h.Advance(0.5);
    Hero(h).GetDamage(0, true);
    h.Advance(3.0);
    EXPECT_EQ(Record(h).StageNum(), 22);
}

TEST(StageDungeon, ADeathOnAStageJustBeforeAnEntryLeavesTheRunAlone) {
    GameHarness h;
    BootPastStage20(h);
    StageController& stage = Stage(h);
    // The death's end is due after two seconds and the run's set-up after one, so it falls due
    // inside the run. Three seconds cover both.
    Hero(h).GetDamage(0, true);
    stage.EnterDungeon(DungeonType::SKILL);
    h.Advance(3.0);
    EXPECT_TRUE(stage.IsDungeon());
    EXPECT_TRUE(Shown(stage.hud.objSliderDungeonStage));
    EXPECT_NE(Hero(h).Status(), EnumStatus::die);
}

TEST(StageDungeon, AStageChangeAskedJustBeforeTheEntryDoesNotSetUpOverTheRunAndASecondEntryIsRefused) {
    GameHarness h;
    BootPastStage20(h);
    StageController& stage = Stage(h);
    stage.EnterDungeon(DungeonType::SKILL);
    // Entry is barred from the moment of the call, not only once the run is set up behind the
    // fade.
    EXPECT_FALSE(stage.CanEnterDungeon());
    h.Advance(0.5);
    stage.SetStage(23);  // the last kill of the stage, under the entry's fade
    stage.EnterDungeon(DungeonType::COIN);
    EXPECT_TRUE(h.LogContains("EnterDungeon: a run is already on"));
    h.Advance(2.0);
    EXPECT_TRUE(stage.IsDungeon());
    EXPECT_EQ(stage.DungeonType(), DungeonType::SKILL);
    EXPECT_TRUE(Shown(stage.hud.objSliderDungeonStage));
    EXPECT_FALSE(Shown(stage.hud.objSliderStage));
    // The stage change is kept in the record although its set-up gives way to the run.
    EXPECT_EQ(Record(h).StageNum(), 23);  // where the run returns to

    EXPECT_THROW(stage.SetDungeonData(static_cast<DungeonType>(9)), std::out_of_range);
    try {
        stage.EnterDungeon(static_cast<DungeonType>(-1));
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "type");
    }
}

TEST(StageDungeon, CoolDownsCountDownInAndOutOfRunsRaiseTheAlertAndTimeAwayLowersThem) {
    GameHarness h;
    BootPastStage20(h);
    UserData& user = Record(h);
    user.GetMyDungeonInfo(DungeonType::SKILL).remainTime = 2;
    user.GetMyDungeonInfo(DungeonType::COIN).remainTime = 500;
    EXPECT_FALSE(Bot().IsAlertOn(EnumBotTab::Dungeon));
    h.Advance(2.05);
    EXPECT_EQ(user.GetMyDungeonInfo(DungeonType::SKILL).remainTime, 0);
    EXPECT_TRUE(Bot().IsAlertOn(EnumBotTab::Dungeon));
    Enter(h, DungeonType::CRAFT_ALL);
    h.Advance(3.0);
    // The clock has run 2.05 s, then 1.02 s for the entry and 3 s in the run: 6.07 s, so six whole
    // seconds are off the 500.
    EXPECT_NEAR(user.GetMyDungeonInfo(DungeonType::COIN).remainTime, 500 - 6, 1);

    // Starts the game again as if 100 s had passed, which must come off the stored cool-down too:
    // 500 - 6 - 100 = 394.
    ASSERT_TRUE(h.Restart(100));
    EXPECT_NEAR(Record(h).GetMyDungeonInfo(DungeonType::COIN).remainTime, 500 - 6 - 100, 1);
}

TEST(StageDungeon, AQuitDuringARunKeepsWhatItGrantedAndTheNextStartIsOnTheStoredStage) {
    GameHarness h;
    EnterPacified(h, DungeonType::CRAFT_ABC);
    StageController& stage = Stage(h);
    ASSERT_TRUE(h.RunUntil([&] {
        KillAll(h);
        // Waits for at least one drop as well as ten kills, so that there is something to lose in
        // the quit.
        return stage._killMonsterNum >= 10 && !stage.dungeonRewardMaterial.empty();
    }, 25.0));
    const int coins = Record(h).GetCoin();
    // Copied by value, because the record is looked up anew after the restart and has to be
    // compared with what it held before.
    const std::vector<MyMaterialInfo> materials = Record(h).myMaterialInfo;

    ASSERT_TRUE(h.Restart());
    h.Frame();
    EXPECT_FALSE(Stage(h).IsDungeon());
    EXPECT_EQ(Record(h).StageNum(), 22);
    EXPECT_EQ(Record(h).GetCoin(), coins);
    EXPECT_EQ(Record(h).myMaterialInfo, materials);
    EXPECT_TRUE(Shown(Stage(h).hud.objSliderStage));
}

TEST(StageDungeon, TheRuneDungeonRunsItsBossesFasterWithTheSkillAdditionsAndPaysNothing) {
    GameHarness h;
    EnterPacified(h, DungeonType::RUNE);
    StageController& stage = Stage(h);
    EXPECT_EQ(stage.hud.txtDungeonStage->text(), "Artifact dungeon");
    // The skill dungeon checks for its next boss every 2.5 s, this one every second; hence the
    // 1.1-s limits below.
    EXPECT_FLOAT_EQ(stage._spawnPeriod, 1.0f);
    EXPECT_TRUE(Shown(stage._dungeonExpandBg));
    ASSERT_TRUE(h.RunUntil([&] { return !LivingMonsters(h).empty(); }, 1.2));
    const MonsterBaseData& table = GameBaseData::Instance().monsterBaseData;
    Monster* boss = LivingMonsters(h)[0];
    EXPECT_EQ(boss->gameObject().name(), table.dungeonRuneBossInfos.at(0).Template());
    EXPECT_FLOAT_EQ(boss->_maxHp, static_cast<float>(table.dungeonSkillHpAdd));
    // The next boss at the first 1-s check after a kill.
    KillAll(h);
    ASSERT_TRUE(h.RunUntil([&] { return !LivingMonsters(h).empty(); }, 1.1));
    KillAll(h);
    ASSERT_TRUE(h.RunUntil([&] { return !LivingMonsters(h).empty(); }, 1.1));
    // The third kill ends the run at once, as in the skill dungeon, so the state is checked
    // without advancing time.
    KillAll(h);
    EXPECT_FALSE(stage.IsDungeon());
    EXPECT_NE(Bot().CurrentTab(), EnumBotTab::DungeonReward);  // nothing earned, no panel
}
