/*
 * Boots the game in a harness and drives the craft tab by scene path, then checks both what the
 * screen says and what the player's record holds. The fixture gives a game at stage 12 and level
 * 5; a test sets the material stock, opens the tab, crafts, and lets a frame run before it reads
 * the redrawn screen. Rolls and alert flags pass through engine::Random and engine::Prefs, which
 * are shared rather than owned by the fixture. The last two tests call static functions directly
 * and boot no game.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStyle.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/common/EquipView.h"
#include "game/menus/common/UILevelUp.h"
#include "game/menus/craft/UIMaterialCell.h"
#include "game/menus/craft/UIRecipeCell.h"
#include "game/menus/craft/UITabCraft.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "tests/harness/GameHarness.h"
#include "tests/support/ScreenReading.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using M = Enum_MaterialType;

// Dereferences both pointers unchecked, so call it after Boot() has succeeded.
UserData& User() { return *DataManager::Instance()->UserData(); }

const std::string kCraft = "Canvas/Tabs/Craft";
// Built from kCraft, which must stay above it: constants in one source file are initialised from
// top to bottom. The trailing slash lets a cell name be appended as it is.
const std::string kList = kCraft + "/Body/Recipes/List/Viewport/Content/";

using test::Say;
using test::Shown;
using test::TextAt;

class CraftTab : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp makes googletest skip the test body, so the tests can rely on a
    // booted game.
    void SetUp() override {
        ASSERT_TRUE(harness.Boot());
        User().SetStageNum(12);  // past stage 10: crafting is open
        // Level 5 lies between the second recipe's level 4 and the ninth's level 21, so one list
        // shows both an open and a locked cell.
        User().level = 5;
    }
    // The source is global. A test that stops at an ASSERT while its scripted rolls are installed
    // would otherwise hand them on to the next test.
    void TearDown() override { engine::Random::SetSource(nullptr); }

    // Replaces the stock rather than adding to it: the first entry of the type is overwritten, and
    // one is appended if the record has none.
    void SetMaterial(M type, int amount) {
        for (MyMaterialInfo& m : User().myMaterialInfo)
            if (m.type == type) {
                m.amount = amount;
                return;
            }
        User().myMaterialInfo.emplace_back(type, amount);
    }
    int Material(M type) {
        for (const MyMaterialInfo& m : User().myMaterialInfo)
            if (m.type == type) return m.amount;
        // A type without an entry counts as 0, the same as a stock that has been used up.
        return 0;
    }
    UIRecipeCell* Cell(int i) {
        engine::GameObject* o = harness.Find(kList + "Recipe" + std::to_string(i));
        return o != nullptr ? o->GetComponent<UIRecipeCell>() : nullptr;
    }

    GameHarness harness;
};

TEST_F(CraftTab, RecipeCellsShowCountsAndCraftAllMakesItemsAtThePlayersLevel) {
    // The first sword takes 5 tooth (A) and 5 stone (C).
    SetMaterial(M::A, 12);
    // Stone is the limit: 12 / 5 and 10 / 5 both give 2 whole crafts, hence the "x2" below, with 2
    // tooth left over and no stone.
    SetMaterial(M::C, 10);
    // Taken before crafting, so the check below measures the two new pieces whatever the player
    // already owned.
    const std::size_t owned = User().myEquipList.size();
    ASSERT_TRUE(harness.Click("Canvas/BotMenu/Craft"));
    ASSERT_TRUE(Shown(harness, kCraft));
    const std::string cell = kList + "Recipe0/";
    EXPECT_EQ(Say(harness, cell + "Title"), "Squire's Blade");
    EXPECT_EQ(Say(harness, cell + "FieldCraft/Material0/Amount"), "12/5");
    EXPECT_EQ(Say(harness, cell + "FieldCraft/Material1/Amount"), "10/5");
    EXPECT_EQ(TextAt(harness, cell + "FieldCraft/Material0/Amount")->color(), engine::Color::white());
    EXPECT_FALSE(Shown(harness, cell + "FieldCraft/Material2"));
    EXPECT_EQ(Say(harness, cell + "Item/Level"), "x2");
    // The material counter answers whether the stock covers an amount.
    UIMaterialCell* counter = harness.Find(cell + "FieldCraft/Material0")->GetComponent<UIMaterialCell>();
    // 12 against a stock of 12 is the boundary: an exact match still covers the amount, and 13
    // does not.
    EXPECT_TRUE(counter->SetData(M::A, 12));
    EXPECT_FALSE(counter->SetData(M::A, 13));
    EXPECT_EQ(Say(harness, cell + "FieldCraft/Material0/Amount"), "12/13");
    // SetData also rewrites the cell's text, so the recipe's real need of 5 is put back after the
    // probes.
    counter->SetData(M::A, 5);
    EXPECT_TRUE(Shown(harness, cell + "BtnCraft/CraftAll"));
    EXPECT_FALSE(Shown(harness, cell + "BtnCraftDisable"));
    // The second sword opens at level 4: a level-5 player sees it open; the ninth (level 21) is locked.
    EXPECT_FALSE(Shown(harness, kList + "Recipe1/Lock"));
    EXPECT_TRUE(Shown(harness, kList + "Recipe8/Lock"));
    EXPECT_EQ(Say(harness, kList + "Recipe8/Lock/Condition"), "Available from level 21");

    ASSERT_TRUE(harness.Click(cell + "BtnCraft/CraftAll"));
    EXPECT_EQ(Material(M::A), 2);
    EXPECT_EQ(Material(M::C), 0);
    ASSERT_EQ(User().myEquipList.size(), owned + 2);
    int atLevel5 = 0;
    // Level 5 is the player's level, not the level at which the recipe opens; the filter also
    // leaves out the worn level-1 sword.
    for (const MyEquipInfo& e : User().myEquipList)
        if (e.type == Enum_EquipType::Sword && e.id == 1 && e.level == 5) ++atLevel5;
    EXPECT_EQ(atLevel5, 2);
    // The toast shows the batch; the rebuilt cell now reads short in red and cannot craft.
    harness.Frame();
    EXPECT_TRUE(Shown(harness, kCraft + "/Toast"));
    // The toast names the piece, its grade by letter, its main stat and how it stands against the worn one.
    const std::string best = Say(harness, kCraft + "/Toast/Best");
    // The text is searched piece by piece because no rolls are scripted here, so the grade is not
    // fixed by the test.
    EXPECT_NE(best.find("Lv. 5 Squire's Blade"), std::string::npos) << best;
    EXPECT_NE(best.find(" · "), std::string::npos) << best;
    EXPECT_NE(best.find("Attack "), std::string::npos) << best;
    EXPECT_NE(best.find("▲"), std::string::npos) << "a level-5 blade beats the worn level-1 one: " << best;
    EXPECT_TRUE(Shown(harness, kCraft + "/BlockPanel"));
    EXPECT_EQ(Say(harness, cell + "FieldCraft/Material1/Amount"), "0/5");
    EXPECT_EQ(TextAt(harness, cell + "FieldCraft/Material1/Amount")->color(), engine::ui::UiStyle::Default().alert);
    EXPECT_TRUE(Shown(harness, cell + "BtnCraftDisable"));
    // Two objects are called CraftAll, one under BtnCraft and one under BtnCraftDisable. The first
    // must be hidden, while the second stays in view without taking a press.
    EXPECT_FALSE(Shown(harness, cell + "BtnCraft/CraftAll"));
    // Craft All is shown disabled: it takes no press.
    EXPECT_FALSE(harness.Find(cell + "BtnCraftDisable/CraftAll")->GetComponent<engine::ui::Button>()->interactable());
    // Crafting leaves a flag under the equipment type's name and raises the alert on the equipment
    // tab.
    EXPECT_EQ(engine::Prefs::GetInt("Sword"), 1);
    EXPECT_TRUE(BotUIController::Instance()->IsAlertOn(EnumBotTab::Equipment));
    ASSERT_TRUE(harness.Click(kCraft + "/Toast"));
    EXPECT_FALSE(Shown(harness, kCraft + "/Toast"));
}

TEST_F(CraftTab, LockCoverNamesTheLevelAndACraftAllWithAnEpicOpensTheLegendTab) {
    // Overrides the fixture's level 5, one short of the second recipe's level 4.
    User().level = 3;
    SetMaterial(M::A, 10);
    SetMaterial(M::C, 10);
    ASSERT_TRUE(harness.Click("Canvas/BotMenu/Craft"));
    EXPECT_TRUE(Shown(harness, kList + "Recipe1/Lock"));
    EXPECT_EQ(Say(harness, kList + "Recipe1/Lock/Condition"), "Available from level 4");

    // The grade rolls: a Common, then an Epic.
    auto scripted = std::make_unique<engine::ScriptedRandom>();
    // The batch is two pieces, so two values are queued, and they must be pushed before the source
    // is handed over: std::move leaves scripted empty.
    scripted->PushInt(10);
    scripted->PushInt(99);
    engine::Random::SetSource(std::move(scripted));
    UIRecipeCell* cell = Cell(0);
    ASSERT_NE(cell, nullptr);
    // 10 of each material at 5 apiece makes 2 crafts. If the recipe's needs changed, the two
    // scripted rolls would no longer match the batch, so the test stops here.
    ASSERT_EQ(cell->_multipleCount, 2);
    cell->ClickCraftAll();
    // Taken out before the frame runs, so that nothing in the frame can draw from the scripted
    // values.
    engine::Random::SetSource(nullptr);
    harness.Frame();
    // With an Epic in the batch the result is shown on the LegendItem tab, which takes the place
    // of the craft tab.
    EXPECT_EQ(BotUIController::Instance()->CurrentTab(), EnumBotTab::LegendItem);
    EXPECT_FALSE(Shown(harness, kCraft));
    const std::string legend = "Canvas/Tabs/LegendItem/Body/";
    EXPECT_TRUE(Shown(harness, legend + "ResultCommon"));
    EXPECT_EQ(Say(harness, legend + "ResultCommon/Count"), "x1");
    EXPECT_TRUE(Shown(harness, legend + "ResultEpic"));
    EXPECT_FALSE(Shown(harness, legend + "ResultRare"));
    ASSERT_TRUE(harness.Click(legend + "Ok"));
    EXPECT_EQ(BotUIController::Instance()->CurrentTab(), EnumBotTab::None);
}

TEST_F(CraftTab, SubTabAlertsClearWhenSeenAndTheTooltipPointsAtItsMaterial) {
    // The flags are stored before the tab is opened, so they are already there when its alerts are
    // first drawn.
    engine::Prefs::SetInt(UITabCraft::RecipeTabKeyOf(Enum_EquipType::Sword), 1);
    engine::Prefs::SetInt(UITabCraft::RecipeTabKeyOf(Enum_EquipType::Ring), 1);
    ASSERT_TRUE(harness.Click("Canvas/BotMenu/Craft"));
    const std::string tabs = kCraft + "/Body/SubTabs/";
    EXPECT_TRUE(Shown(harness, tabs + "Sword/Alert"));
    EXPECT_TRUE(Shown(harness, tabs + "Ring/Alert"));
    ASSERT_TRUE(harness.Click(tabs + "Ring"));
    EXPECT_FALSE(Shown(harness, tabs + "Ring/Alert"));
    EXPECT_FALSE(Shown(harness, tabs + "Sword/Alert"));  // the sub-tab seen on opening is cleared by the rebuild
    // The stored flag goes as well as the mark on the screen, so the alert would not return when
    // the tab is next opened.
    EXPECT_EQ(engine::Prefs::GetInt(UITabCraft::RecipeTabKeyOf(Enum_EquipType::Sword)), 0);
    // The ring recipes reuse the same cell paths, so Recipe0 now means the first ring.
    EXPECT_EQ(Say(harness, kList + "Recipe0/Title"), "Ruby Ring");

    // Two materials: tails 1 and 3; a second tap closes.
    ASSERT_TRUE(harness.Click(kList + "Recipe0/FieldCraft/Material1"));
    EXPECT_TRUE(Shown(harness, kList + "Recipe0/MaterialTip/Tail3"));
    EXPECT_FALSE(Shown(harness, kList + "Recipe0/MaterialTip/Tail1"));
    EXPECT_EQ(Say(harness, kList + "Recipe0/MaterialTip/Name"), "Claw");
    ASSERT_TRUE(harness.Click(kList + "Recipe0/FieldCraft/Material1"));
    EXPECT_FALSE(Shown(harness, kList + "Recipe0/MaterialTip"));
}

// The expected tails fit 2 * index + 3 - count, which keeps the tail under its cell as the row is
// centred: index 1 of 2 gives 2 + 3 - 2 = 3. An index that is not below the count, such as 2 of 2
// or 0 of 0, gives -1.
TEST(CraftTabRules, TooltipTailsAndTheLevelUpText) {
    EXPECT_EQ(UIRecipeCell::TipTail(0, 3, 3), 0);
    EXPECT_EQ(UIRecipeCell::TipTail(1, 3, 3), 2);
    EXPECT_EQ(UIRecipeCell::TipTail(2, 3, 3), 4);
    EXPECT_EQ(UIRecipeCell::TipTail(0, 2, 2), 1);
    EXPECT_EQ(UIRecipeCell::TipTail(1, 2, 2), 3);
    EXPECT_EQ(UIRecipeCell::TipTail(2, 2, 3), -1);  // the equipment cell has no tooltip
    EXPECT_EQ(UIRecipeCell::TipTail(0, 1, 1), 2);
    EXPECT_EQ(UIRecipeCell::TipTail(0, 0, 1), -1);
    engine::Paths::SetAssetPath(std::filesystem::path(BRANNOCH_SOURCE_DIR) / "assets");  // the text table
    EXPECT_EQ(UILevelUp::Description(7, false), "");
    EXPECT_EQ(UILevelUp::Description(7, true), "From now on, you can craft level 7 items.");
    // The asset path is global, so it is set back for the tests that follow.
    engine::Paths::Reset();
}

}  // namespace

namespace {

// Values as players read them, wherever a stat or an ability is shown.
TEST(StatValues, SharesAsPercentagesAmountsToOneDecimalThousandsSeparated) {
    using A = Enum_AbilityType;
    struct Case {
        A type;
        float value;
        const char* shown;
    };
    // Shares are scaled by 100 (0.045 reads "4.5%"), but CriticalPercent is already in percent, so
    // 5.0 reads "5%" and not "500%". 2.25 is an exact tie in binary and must round up to 2.3,
    // where rounding half to even would give 2.2. A zero decimal is dropped, and -0.04 rounds to
    // "0" without a minus sign.
    for (const Case& c : {Case{A::PowerAmount, 12.0f, "12"}, Case{A::PowerAmount, 8.64f, "8.6"},
                          Case{A::HpAmount, 1234.56f, "1,234.6"}, Case{A::PowerPercent, 0.03f, "3%"},
                          Case{A::CriticalAmountPercent, 0.5f, "50%"}, Case{A::CriticalPercent, 5.0f, "5%"},
                          Case{A::CriticalPercent, 2.25f, "2.3%"}, Case{A::MoveSpeedPercent, 0.045f, "4.5%"},
                          Case{A::PowerAmount, -0.04f, "0"}})
        EXPECT_EQ(EquipView::AbilityValue(c.type, c.value), c.shown) << static_cast<int>(c.type) << " " << c.value;
}

}  // namespace
