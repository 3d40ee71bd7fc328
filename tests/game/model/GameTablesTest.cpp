/*
 * Checks the lookups of the designer tables against small tables filled in by hand, with no table
 * file read. A test assigns the public vectors of a table object directly, calls its getters and
 * compares the answers, including those for ids, types and indexes that are not there. Missing
 * entries give null, an empty string or -1, while dungeon types without a fitting list throw. The
 * last test goes furthest, combining base value, growth per level and grade multiplier into the
 * final abilities of a sword.
 */
#include "game/model/GameBaseData.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Makes a monster that differs from the others only in what the lookups look at: its id, its
// backgrounds and its minimum stage. The other numbers are filler, mostly ones.
MonsterInfo Monster(int id, std::vector<Enum_StageBgType> bgs, int minNumStage) {
    return MonsterInfo(id, 1, 1, 0, 1, 1, 1, {}, std::move(bgs), minNumStage, "M");
}

// Reduces the returned pointers to ids, so one comparison covers which monsters came back, in what
// order and how often.
std::vector<int> Ids(const std::vector<const MonsterInfo*>& list) {
    std::vector<int> ids;
    for (const MonsterInfo* m : list) ids.push_back(m->Id());
    return ids;
}

}  // namespace

TEST(MonsterBaseData, AppropriateMonstersByBackgroundAndStage) {
    using B = Enum_StageBgType;
    MonsterBaseData t;
    // Monster 3 lists background A twice and must still come back once. Monster 1 sits in two
    // backgrounds, so it must answer to both.
    t.monsterInfos = {Monster(1, {B::A, B::B}, 4), Monster(2, {B::A}, 5), Monster(3, {B::A, B::A}, 0),
                      Monster(4, {B::C}, 0)};
    EXPECT_EQ(Ids(t.GetAppropriateMonsterInfo(B::A, 5)), (std::vector<int>{1, 3}));  // minNumStage 5 waits for 6
    // The minimum must lie strictly below the stage asked for: 5 < 6 lets monster 2 in here, while
    // 5 < 5 kept it out above.
    EXPECT_EQ(Ids(t.GetAppropriateMonsterInfo(B::A, 6)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Ids(t.GetAppropriateMonsterInfo(B::B, 5)), (std::vector<int>{1}));
    // A high stage does not help when no monster lists the background; the answer is an empty
    // list.
    EXPECT_EQ(Ids(t.GetAppropriateMonsterInfo(B::D, 100)), std::vector<int>{});
    // At stage 1 the minimums 4 and 5 both fail and only 0 < 1 holds.
    EXPECT_EQ(Ids(t.GetAppropriateMonsterInfo(B::A, 1)), (std::vector<int>{3}));

    EXPECT_EQ(t.GetMonsterInfo(2)->Id(), 2);
    EXPECT_EQ(t.GetMonsterInfo(0), nullptr);
    EXPECT_EQ(t.GetMonsterInfo(9), nullptr);
    EXPECT_EQ(t.GetBossInfo(), nullptr);
}

TEST(MonsterBaseData, DungeonMonsters) {
    MonsterBaseData t;
    t.dungeonAllMonsterInfos = {Monster(10, {}, 0)};
    t.dungeonAMonsterInfos = {Monster(11, {}, 0)};
    t.dungeonBMonsterInfos = {Monster(12, {}, 0)};
    // The second entry, 99, shows that the boss is the first of its list: GetDungeonBossInfo must
    // give 13.
    t.dungeonSkillBossInfos = {Monster(13, {}, 0), Monster(99, {}, 0)};
    t.dungeonRuneBossInfos = {Monster(14, {}, 0)};
    t.dungeonCoinBossInfos = {Monster(15, {}, 0)};
    const std::pair<DungeonType, int> lists[] = {{DungeonType::CRAFT_ALL, 10}, {DungeonType::CRAFT_ABC, 11},
                                                 {DungeonType::CRAFT_DEF, 12}, {DungeonType::SKILL, 13},
                                                 {DungeonType::RUNE, 14},      {DungeonType::COIN, 15}};
    for (const auto& [type, id] : lists) EXPECT_EQ(t.GetAppropriateDungeonMonsterInfo(type).front().Id(), id);
    EXPECT_EQ(t.GetDungeonBossInfo(DungeonType::SKILL)->Id(), 13);
    EXPECT_EQ(t.GetDungeonBossInfo(DungeonType::COIN)->Id(), 15);
    // The crafting dungeons have monster lists but no boss, so they are refused in the same way as
    // the cast value 6.
    for (DungeonType notBoss : {DungeonType::CRAFT_ALL, DungeonType::CRAFT_ABC, static_cast<DungeonType>(6)}) {
        // Written out instead of using EXPECT_THROW because the exception's text is compared too.
        // FAIL is reached only if nothing was thrown.
        try {
            t.GetDungeonBossInfo(notBoss);
            FAIL();
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "dungeonType");
        }
    }
    EXPECT_THROW(t.GetAppropriateDungeonMonsterInfo(static_cast<DungeonType>(-1)), std::out_of_range);
}

TEST(AuraBaseData, RebirthThresholdsGrowByFiftyPastTheTable) {
    AuraBaseData t;
    t.rebirthLvUpPoint = {100, 200, 300};
    // The level is a zero-based index, so 2 gives the last entry, 300. Past the table each level
    // adds 50: level 5 is three steps on, 300 + 3 x 50 = 450. For INT_MAX the sum would not fit an
    // int, and the answer stays at INT_MAX.
    const std::pair<int, int> cases[] = {{0, 100}, {2, 300}, {3, 350}, {4, 400}, {5, 450}, {INT_MAX, INT_MAX}};
    for (const auto& [level, points] : cases) EXPECT_EQ(t.GetRebirthLvUpPoint(level), points) << level;
    // The ids 4 and 7 differ from their positions 0 and 1, so a lookup that mixed up id and index
    // would show.
    t.auraInfos = {{4, "a", 1, "", ""}, {7, "b", 3, "", ""}};
    EXPECT_EQ(t.GetAuraIdx(7), 1);
    EXPECT_EQ(t.GetAuraIdx(5), -1);
    EXPECT_EQ(t.GetAura(4)->name, "a");
    EXPECT_EQ(t.GetAura(0), nullptr);
}

TEST(SmallTables, LookupsGiveNeutralAnswers) {
    BattlePassData pass;
    // Only the second entry gets a kill count, which proves the index counts from zero. Index 2
    // equals the size and is already outside.
    pass.battlePassInfos.resize(2);
    pass.battlePassInfos[1].killCount = 80;
    EXPECT_EQ(pass.GetNextGoalCount(1), 80);
    EXPECT_EQ(pass.GetNextGoalCount(2), -1);
    EXPECT_EQ(pass.GetNextGoalCount(-1), -1);

    MaterialBaseData materials;
    materials.materialInfos = {{"Tooth", Enum_MaterialType::A, "icons/tooth", "Sharp."}};
    EXPECT_EQ(materials.GetMaterialName(Enum_MaterialType::A), "Tooth");
    EXPECT_EQ(materials.GetMaterialSprite(Enum_MaterialType::A), "icons/tooth");
    EXPECT_EQ(materials.GetMaterialName(Enum_MaterialType::B), "");
    EXPECT_EQ(materials.GetMaterialDesc(Enum_MaterialType::B), "");

    HunterBaseData heroes;
    heroes.hunterInfos = {HunterInfo(1, 10, 100, 1, 1, 1, 0, 0, 50)};
    EXPECT_EQ(heroes.GetHunterInfo(1)->BaseMana(), 50);
    EXPECT_EQ(heroes.GetHunterInfo(0), nullptr);
    EXPECT_EQ(heroes.GetHunterInfo(2), nullptr);

    SkillLevelManaData levels;
    levels.amount = {10, 20, 30};
    EXPECT_EQ(levels.GetLevelUpPoint(0), 10);
    EXPECT_EQ(levels.GetLevelUpPoint(2), 30);
    // Past the end the last amount goes on applying: index 9 of three entries gives 30.
    EXPECT_EQ(levels.GetLevelUpPoint(9), 30);

    RecipeBaseData recipes;
    EXPECT_EQ(recipes.GetRecipeInfo(Enum_EquipType::None), nullptr);
    // Compares addresses: the answer points at the table's own list and is no copy.
    EXPECT_EQ(recipes.GetRecipeInfo(Enum_EquipType::Ring), &recipes.ringRecipeInfos);
}

TEST(EquipBaseData, FinalAbilityValues) {
    using A = Enum_AbilityType;
    EquipBaseData t;
    // Duplicates are treated differently in the two lists. Of the base values the first
    // PowerAmount counts, 10 and not 99; of the additions per level all are summed, 2 + 0.5 = 2.5.
    t.swordBaseValue = {{A::PowerAmount, 10}, {A::HpAmount, 40}, {A::PowerAmount, 99}};
    t.swordAddValueByLevel = {{A::PowerAmount, 2}, {A::PowerAmount, 0.5f}, {A::HpAmount, 9}};
    EquipInfo sword;
    sword.id = 1;
    sword.type = Enum_EquipType::Sword;
    // The flag says whether the ability grows with the level. HpAmount has it off, so its addition
    // of 9 must have no effect; CriticalPercent has it on but appears in neither value list.
    sword.abilityInfoList = {AbilityBaseInfo(A::PowerAmount, true), AbilityBaseInfo(A::HpAmount, false),
                             AbilityBaseInfo(A::CriticalPercent, true)};
    sword.multipleByGrade = {1, 1.5f, 2, 3, 5};
    t.swordEquipInfos = {sword};

    EXPECT_EQ(t.GetEquipAbilityBaseValue(Enum_EquipType::Sword, A::PowerAmount), 10);  // the first entry wins
    EXPECT_EQ(t.GetEquipAbilityBaseValue(Enum_EquipType::None, A::PowerAmount), 0);
    EXPECT_EQ(t.GetEquipInfo(Enum_EquipType::Sword, 1), &t.swordEquipInfos[0]);
    EXPECT_EQ(t.GetEquipInfo(Enum_EquipType::Shield, 1), nullptr);
    EXPECT_EQ(t.GetEquipInfos(Enum_EquipType::None), nullptr);

    struct Case {
        int level;
        Enum_Grade grade;
        float power, hp;
    };
    const Case cases[] = {
        {1, Enum_Grade::Common, 10, 40},       // level 1: no per-level addition
        {3, Enum_Grade::Common, 15, 40},       // 10 + (2 + 0.5) x 2; HP does not grow with the level
        {3, Enum_Grade::Epic, 75, 200},        // x 5
        {11, Enum_Grade::Rare, 52.5f, 60},     // (10 + 25) x 1.5
    };
    for (const Case& c : cases) {
        // The value is (base + additions x (level - 1)) x grade multiplier. For level 11 and Rare,
        // power is (10 + 2.5 x 10) x 1.5 = 52.5 and HP is 40 x 1.5 = 60.
        const auto list = t.MakeFinalAbilityInfoList(Enum_EquipType::Sword, sword, c.level, c.grade);
        // Stops the test here if the size is wrong, since the lines below index the list.
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[0].type, A::PowerAmount);
        EXPECT_FLOAT_EQ(list[0].value, c.power) << c.level;
        EXPECT_FLOAT_EQ(list[1].value, c.hp) << c.level;
        EXPECT_EQ(list[2].value, 0);  // no base value, none added
        for (const AbilityInfo& a : list) EXPECT_FALSE(a.affectedByLevel);
    }
}
