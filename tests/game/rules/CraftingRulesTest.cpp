/*
 * Runs the crafting and equipment rules on small hand-made player records. The fixture installs a
 * tiny item catalogue as the shared GameBaseData instance before each test and removes it
 * afterwards, because the rules look up items and their values there. A test then builds a
 * UserData, gives it materials and pieces, and calls RecipeCrafting or EquipRules, which change
 * that record in place. The checks read back the owned list, the worn slots and the counts. A
 * piece is followed by its myId, while its id names the catalogue item it is a copy of.
 */
#include "game/rules/EquipRules.h"
#include "game/rules/RecipeCrafting.h"

#include "engine/core/Random.h"
#include "game/model/GameBaseData.h"
#include "game/player/UserData.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using A = Enum_AbilityType;
using E = Enum_EquipType;
using M = Enum_MaterialType;

// One hero (10 power, 100 HP), swords granting attack, shields granting HP only (no attack speed), rings.
void InstallTables() {
    auto data = std::make_unique<GameBaseData>();
    data->hunterBaseData.hunterInfos.emplace_back(1, 10.0f, 100.0f, 2.0f, 2.5f, 1.0f, 0.5f, 5.0f, 50);
    // All items share one set of grade multipliers, indexed by the numeric value of the grade, so
    // tests can work out a crafted value from any item.
    auto item = [](int id, E type, std::vector<AbilityBaseInfo> abilities) {
        EquipInfo e;
        e.id = id;
        e.type = type;
        e.name = "Item";
        e.abilityInfoList = std::move(abilities);
        e.multipleByGrade = {1, 1.5f, 2, 3, 5};
        e.img = "item/x";
        return e;
    };
    data->equipBaseData.swordEquipInfos = {item(1, E::Sword, {{A::PowerAmount, true}}),
                                           item(3, E::Sword, {{A::PowerAmount, true}})};
    data->equipBaseData.shieldEquipInfos = {item(1, E::Shield, {{A::HpAmount, true}})};
    data->equipBaseData.ringEquipInfos = {item(2, E::Ring, {{A::PowerPercent, false}}),
                                          item(4, E::Ring, {{A::PowerPercent, false}})};
    // Only swords gain value by level here. Level 1 is the base, so a level 5 sword has 10 + 2 x 4
    // = 18 before its grade multiplier.
    data->equipBaseData.swordBaseValue = {{A::PowerAmount, 10}};
    data->equipBaseData.swordAddValueByLevel = {{A::PowerAmount, 2}};
    data->equipBaseData.shieldBaseValue = {{A::HpAmount, 20}};
    data->equipBaseData.ringBaseValue = {{A::PowerPercent, 0.1f}};
    GameBaseData::SetInstance(std::move(data));
}

// Abilities are passed in as final values and not derived from level and grade, so a test can make
// a low-level piece strong. Left out, the piece has no abilities at all.
MyEquipInfo Piece(int myId, E type, int id, int level = 1, Enum_Grade grade = Enum_Grade::Common,
                  std::vector<AbilityInfo> abilities = {}) {
    MyEquipInfo p;
    p.myId = myId;
    p.type = type;
    p.id = id;
    p.level = level;
    p.grade = grade;
    p.finalAbilityInfoList = std::move(abilities);
    return p;
}

// Every slot is filled with a piece marked EmptyId, so slots can be addressed by index from the
// start. The tests below use slot 0 for the sword, 1 for the shield, and 4 and 5 for the rings.
UserData Player(int level = 5) {
    UserData user;
    user.level = level;
    user.powerLv = user.hpLv = user.recoveryLv = 1;
    MyEquipInfo empty;
    empty.id = MyEquipInfo::EmptyId;
    user.activeEquipInfoList.assign(UserData::ActiveEquipSlotCount, empty);
    return user;
}

// The result is always sword 1, whatever goes in. Recipes that consume sword 3 therefore never
// produce their own ingredient.
RecipeInfo Recipe(std::vector<MyMaterialInfo> materials, std::vector<MaterialEquipInfo> equips = {}) {
    RecipeInfo r;
    r.name = "R";
    r.unlockEquipId = 1;
    r.materialInfos = std::move(materials);
    r.materialEquipInfos = std::move(equips);
    r.resultEquipInfo = {1, E::Sword, 1};
    return r;
}

class CraftingRules : public ::testing::Test {
protected:
    void SetUp() override { InstallTables(); }
    // Both the random source and the catalogue are static, so they are cleared here to keep one
    // test from affecting the next.
    void TearDown() override {
        engine::Random::SetSource(nullptr);
        GameBaseData::SetInstance(nullptr);
    }
};

TEST_F(CraftingRules, MaterialsCountHaveOverNeedAndCraftAllTakesThemAll) {
    UserData user = Player(5);
    user.myMaterialInfo = {{M::A, 7}, {M::B, 9}};
    const RecipeInfo recipe = Recipe({{M::A, 3}, {M::B, 2}});
    // Possible is have divided by need, rounded down: 7 / 3 = 2 for A and 9 / 2 = 4 for B. The
    // scarcest material decides, so the recipe can be made twice.
    const auto a = RecipeCrafting::CountMaterial(user, recipe.materialInfos[0]);
    const auto b = RecipeCrafting::CountMaterial(user, recipe.materialInfos[1]);
    EXPECT_EQ((std::array{a.have, a.need, a.possible}), (std::array{7, 3, 2}));
    EXPECT_EQ((std::array{b.have, b.need, b.possible}), (std::array{9, 2, 4}));
    ASSERT_EQ(RecipeCrafting::CraftableCount(user, recipe), 2);

    const auto made = RecipeCrafting::Craft(user, recipe, 2);
    ASSERT_EQ(made.size(), 2u);
    // Two crafts take 2 x 3 of A and 2 x 2 of B, leaving 7 - 6 = 1 and 9 - 4 = 5.
    EXPECT_EQ(RecipeCrafting::MaterialAmount(user, M::A), 1);
    EXPECT_EQ(RecipeCrafting::MaterialAmount(user, M::B), 5);
    // Made at the player's level, numbered in turn, with the level's abilities: (10 + 2 x 4) x grade.
    EXPECT_EQ(made[0].level, 5);
    EXPECT_EQ(made[1].myId, made[0].myId + 1);
    ASSERT_EQ(made[0].finalAbilityInfoList.size(), 1u);
    // No draw is scripted, so the test can't know the grade in advance. It reads the grade the
    // piece got and looks up the multiplier; at 1.5, for instance, the value would be 27.
    const float grade = GameBaseData::Instance().equipBaseData.swordEquipInfos[0].multipleByGrade[static_cast<int>(made[0].grade)];
    EXPECT_FLOAT_EQ(made[0].finalAbilityInfoList[0].value, 18.0f * grade);
    EXPECT_EQ(user.myEquipList.size(), 2u);
    // Never had C: 0, not craftable.
    EXPECT_EQ(RecipeCrafting::CraftableCount(user, Recipe({{M::C, 1}})), 0);
}

TEST_F(CraftingRules, ARecipeWithoutEntriesCountsMinusOne) {
    UserData user = Player();
    // The entry with id 0 and type None doesn't count as a requirement. With nothing to limit the
    // count, the result is -1, which keeps this case apart from 0, where something is missing.
    EXPECT_EQ(RecipeCrafting::CraftableCount(user, Recipe({}, {{0, E::None, 0}})), -1);
}

TEST_F(CraftingRules, SparePiecesNeverIncludeWornOnesAndGoLowestLevelFirst) {
    UserData user = Player();
    // Ten of A at one per craft is more than enough, so the spare swords set the limit throughout
    // this test.
    user.myMaterialInfo = {{M::A, 10}};
    // Numbers above the ones crafting issues (a fresh record issues 1 first).
    user.myEquipList = {Piece(101, E::Sword, 3, 4), Piece(102, E::Sword, 3, 2), Piece(103, E::Sword, 3, 7),
                        Piece(104, E::Sword, 3, 1), Piece(105, E::Sword, 1, 1)};
    EquipRules::Equip(user, 0, user.myEquipList[3]);  // the level-1 spare is worn
    const RecipeInfo recipe = Recipe({{M::A, 1}}, {{3, E::Sword, 1}});
    const auto spares = RecipeCrafting::SpareEquips(user, recipe.materialEquipInfos[0]);
    ASSERT_EQ(spares.size(), 3u);
    // Levels 2, 4 and 7 give the order 102, 101, 103. Piece 104 has the lowest level but is worn,
    // and 105 is a copy of another item.
    EXPECT_EQ((std::array{spares[0].myId, spares[1].myId, spares[2].myId}), (std::array{102, 101, 103}));
    EXPECT_EQ(RecipeCrafting::CraftableCount(user, recipe), 3);

    RecipeCrafting::Craft(user, recipe, 1);
    // Captures the player by reference, so each call sees the list as the latest craft left it.
    auto owns = [&user](int myId) {
        for (const MyEquipInfo& p : user.myEquipList)
            if (p.myId == myId) return true;
        return false;
    };
    EXPECT_FALSE(owns(102));  // the level-2 piece went
    EXPECT_TRUE(owns(104));   // the worn one stays
    EXPECT_TRUE(owns(101) && owns(103) && owns(105));

    // Two crafts more use the other two spares; the worn piece is never counted.
    RecipeCrafting::Craft(user, recipe, 2);
    EXPECT_TRUE(owns(104));
    // Seven of A remain, but the only sword 3 left is worn, and the crafted pieces are sword 1.
    EXPECT_EQ(RecipeCrafting::CraftableCount(user, recipe), 0);
}

TEST_F(CraftingRules, RingsWornInEitherSlotAreNotSpares) {
    UserData user = Player();
    user.myEquipList = {Piece(1, E::Ring, 2), Piece(2, E::Ring, 2), Piece(3, E::Ring, 2)};
    // Rings have two slots, and a ring in either must be excluded. With 1 and 3 worn, only 2 is
    // spare.
    EquipRules::Equip(user, 4, user.myEquipList[0]);
    EquipRules::Equip(user, 5, user.myEquipList[2]);
    const auto spares = RecipeCrafting::SpareEquips(user, {2, E::Ring, 1});
    ASSERT_EQ(spares.size(), 1u);
    EXPECT_EQ(spares[0].myId, 2);
}

TEST_F(CraftingRules, SortingPutsHighGradesThenHighLevelsFirst) {
    UserData user = Player();
    user.myEquipList = {Piece(1, E::Sword, 1, 3, Enum_Grade::Common), Piece(2, E::Sword, 1, 9, Enum_Grade::Rare),
                        Piece(3, E::Sword, 1, 5, Enum_Grade::Common), Piece(4, E::Sword, 1, 5, Enum_Grade::Common),
                        Piece(5, E::Sword, 1, 1, Enum_Grade::Epic)};
    RecipeCrafting::SortMyEquipList(user);
    std::vector<int> order;
    for (const MyEquipInfo& p : user.myEquipList) order.push_back(p.myId);
    // Grade outranks level: the level 1 Epic comes before the level 9 Rare. The Common pieces
    // follow by level, and 3 and 4, equal in both, keep their listed order.
    EXPECT_EQ(order, (std::vector<int>{5, 2, 3, 4, 1}));
}

TEST_F(CraftingRules, AutoEquipTakesTheFirstOfTheStrongestSwords) {
    UserData user = Player();
    user.myEquipList = {Piece(1, E::Sword, 1, 1, Enum_Grade::Common, {{A::PowerAmount, 5}}),
                        Piece(2, E::Sword, 1, 1, Enum_Grade::Common, {{A::PowerAmount, 9}}),
                        Piece(3, E::Sword, 1, 1, Enum_Grade::Common, {{A::PowerAmount, 9}})};
    // The result lists the slots that changed. Pieces 2 and 3 tie at 9 attack, and the earlier one
    // is taken.
    EXPECT_EQ(EquipRules::AutoEquip(user), std::vector<int>{0});
    EXPECT_EQ(user.GetActiveEquipInfo(0)->myId, 2);
    EXPECT_TRUE(EquipRules::AutoEquip(user).empty());  // nothing better: nothing changes

    // Swords without attack leave the slot as it was.
    UserData bare = Player();
    bare.myEquipList = {Piece(7, E::Sword, 1, 1, Enum_Grade::Common, {{A::HpAmount, 50}})};
    // Piece 9 is worn without being in the owned list. The only owned sword has HP but no attack,
    // so it is no candidate for the slot, however large its value.
    EquipRules::Equip(bare, 0, Piece(9, E::Sword, 3));
    EXPECT_TRUE(EquipRules::AutoEquip(bare).empty());
    EXPECT_EQ(bare.GetActiveEquipInfo(0)->myId, 9);
}

TEST_F(CraftingRules, AutoEquipRingsByLevelThenId) {
    UserData user = Player();
    // These rings carry no abilities, so strength can't influence the choice. Level comes first,
    // then the higher item id, which leaves the level 3 ring out although its id is 4.
    user.myEquipList = {Piece(1, E::Ring, 4, 3), Piece(2, E::Ring, 2, 7), Piece(3, E::Ring, 4, 7)};
    EXPECT_EQ(EquipRules::AutoEquip(user), (std::vector<int>{4, 5}));
    EXPECT_EQ(user.GetActiveEquipInfo(4)->myId, 3);  // level 7, id 4
    EXPECT_EQ(user.GetActiveEquipInfo(5)->myId, 2);  // level 7, id 2
}

TEST_F(CraftingRules, AutoEquipFallsBackToTheKindsOwnAbilityWhenNoItemGrantsTheComparedOne) {
    // No shield of the catalogue grants attack speed: the shields' HP decides instead.
    EXPECT_EQ(EquipRules::AutoEquipAbility(E::Shield), A::HpAmount);
    EXPECT_EQ(EquipRules::AutoEquipAbility(E::Sword), A::PowerAmount);
    UserData user = Player();
    // Grade and level are equal, so only the HP can separate the two: 45 beats 20, and piece 2
    // goes to slot 1.
    user.myEquipList = {Piece(1, E::Shield, 1, 1, Enum_Grade::Common, {{A::HpAmount, 20}}),
                        Piece(2, E::Shield, 1, 1, Enum_Grade::Common, {{A::HpAmount, 45}})};
    EquipRules::AutoEquip(user);
    EXPECT_EQ(user.GetActiveEquipInfo(1)->myId, 2);
}

TEST_F(CraftingRules, BulkDiscardKeepsWornPiecesAndOtherGrades) {
    UserData user = Player();
    user.myEquipList = {Piece(1, E::Sword, 1, 1, Enum_Grade::Common), Piece(2, E::Sword, 1, 1, Enum_Grade::Rare),
                        Piece(3, E::Sword, 1, 1, Enum_Grade::Unique), Piece(4, E::Sword, 1, 1, Enum_Grade::Common),
                        Piece(5, E::Shield, 1, 1, Enum_Grade::Common)};
    EquipRules::Equip(user, 0, user.myEquipList[3]);
    // The flags are indexed by grade and select Common and Rare. Pieces 1 and 2 go; 3 has another
    // grade, 4 is worn and 5 is a shield.
    EXPECT_EQ(EquipRules::SellAll(user, E::Sword, {true, true, false, false, false}), 2);
    std::vector<int> left;
    for (const MyEquipInfo& p : user.myEquipList) left.push_back(p.myId);
    EXPECT_EQ(left, (std::vector<int>{3, 4, 5}));
    // A single sale goes by myId and ignores the grade flags. The second call finds no such piece
    // and reports false.
    EXPECT_TRUE(EquipRules::Sell(user, 3));
    EXPECT_FALSE(EquipRules::Sell(user, 3));
}

TEST_F(CraftingRules, PreviewTotalsPutThePieceInItsSlot) {
    UserData user = Player();
    const MyEquipInfo worn = Piece(1, E::Sword, 1, 1, Enum_Grade::Common, {{A::PowerAmount, 5}});
    const MyEquipInfo better = Piece(2, E::Sword, 1, 1, Enum_Grade::Common, {{A::PowerAmount, 12}});
    EquipRules::Equip(user, 0, worn);
    // The totals are worked out again after the slot changed, because the preview is compared with
    // them below.
    user.CheckAndSetTotalAbility();
    EXPECT_FLOAT_EQ(EquipRules::PreviewTotals(user, worn, 0)->power, user.TotalPower());
    // The hero's 10 plus the new sword's 12. The worn sword's 5 must drop out; adding the new
    // piece on top would give 27.
    EXPECT_FLOAT_EQ(EquipRules::PreviewTotals(user, better, 0)->power, 22.0f);
    EXPECT_FLOAT_EQ(EquipRules::PreviewTotals(user, better, 0)->hp, user.TotalHp());
}

}  // namespace
