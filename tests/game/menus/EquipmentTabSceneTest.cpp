/*
 * Boots the whole game for each test, taps through the Equipment and Inventory tabs by node path,
 * and compares what the screen says with the player's data and the hero on the stage. Pieces are
 * put straight into the player's owned list before the tab is opened, so no test depends on
 * crafting or drops. From there control runs as it does for a player: a slot opens the inventory,
 * a piece is selected, then worn or discarded, and Close leads back. Expectations are read right
 * after a tap where the change must be immediate, and after some game time where a popup stands in
 * between.
 */
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Slot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiStyle.h"
#include "game/characters/Hunter.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/common/EquipView.h"
#include "game/rules/EquipRules.h"
#include "game/model/GameBaseData.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/stage/StageController.h"
#include "tests/harness/GameHarness.h"
#include "tests/support/ScreenReading.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using A = Enum_AbilityType;
using E = Enum_EquipType;

// Looked up afresh on every call and dereferenced without a check, so it may be used only once the
// harness has booted.
UserData& User() { return *DataManager::Instance()->UserData(); }

// These prefixes end in a slash so that a node's name can be appended directly. The confirm popup
// sits under a canvas of its own, not under the tab that asks.
const std::string kEquip = "Canvas/Tabs/Equipment/Body/Hero/";
const std::string kInv = "Canvas/Tabs/Inventory/Body/";
const std::string kConfirm = "PopupCanvas/ConfirmPopup/Card/";

using test::Say;
using test::Shown;
using test::TextAt;

/// A made item as crafting makes it: the catalogue's abilities at that level and grade.
MyEquipInfo Made(E type, int id, int level, Enum_Grade grade = Enum_Grade::Common) {
    // Two ids are involved: `id` picks the catalogue entry and may repeat, while `myId` names this
    // one owned piece. The tests tell equal pieces apart by `myId`, and the inventory names its
    // cells after it.
    MyEquipInfo item;
    item.type = type;
    item.id = id;
    item.level = level;
    item.grade = grade;
    item.myId = User().GetNextEquipId();
    const EquipBaseData& equips = GameBaseData::Instance().equipBaseData;
    // The catalogue entry is dereferenced directly, so the type and id passed in must exist there.
    item.finalAbilityInfoList = equips.MakeFinalAbilityInfoList(type, *equips.GetEquipInfo(type, id), level, grade);
    // The list gets its own copy. The returned one serves for its `myId` and does not follow later
    // changes to the owned piece.
    User().myEquipList.push_back(item);
    return item;
}

// True only when the stage, its hunter, the skeleton, the slot and an attachment in it are all
// there. A misspelt slot name therefore also gives false, so a negative check means something only
// beside a positive one on the same hero.
bool HeroShows(const std::string& slot) {
    StageController* stage = StageController::Instance();
    engine::anim::SkeletonAnimation* animation = stage && stage->hunter ? stage->hunter->Animation() : nullptr;
    const engine::anim::Slot* s = animation ? animation->skeleton().FindSlot(slot) : nullptr;
    return s != nullptr && s->attachment() != nullptr;
}

// GoogleTest builds a new fixture for each test, so each one starts from its own booted game. A
// failed assertion in SetUp keeps the test body from running.
class EquipmentTab : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(harness.Boot()); }
    GameHarness harness;
};

TEST_F(EquipmentTab, ASlotOpensItsInventoryWhereAStrongerSwordPreviewsGreenAndIsWornAtOnce) {
    const MyEquipInfo better = Made(E::Sword, 4, 6, Enum_Grade::Rare);
    // This flag is what lights the slot's alert. Tapping the slot must set it back to 0, which is
    // checked below.
    engine::Prefs::SetInt("Sword", 1);
    ASSERT_TRUE(harness.Click("Canvas/BotMenu/Equipment"));
    EXPECT_EQ(Say(harness, kEquip + "Sword/Level"), "Lv. 1");
    EXPECT_TRUE(Shown(harness, kEquip + "Sword/Alert"));
    EXPECT_FALSE(Shown(harness, kEquip + "Helmet/Item"));  // nothing worn there
    // The starting power of 13 is the baseline: the preview and the total after equipping must
    // both exceed it.
    const std::string power = Say(harness, "Canvas/Tabs/Equipment/Body/Stats/Rows/Stat0/Value");
    EXPECT_EQ(power, "13");
    // As players read them: speeds to one decimal, critical power and chance as percentages.
    const std::string rows = "Canvas/Tabs/Equipment/Body/Stats/Rows/";
    EXPECT_EQ(Say(harness, rows + "Stat1/Value"), fmt::format("{:.1f}", User().TotalAttackSpeed()));
    EXPECT_EQ(Say(harness, rows + "Stat7/Value").back(), '%');
    // The critical multiple is a factor and is multiplied by 100 for display, while the critical
    // chance is already held in percent and is shown as it stands.
    EXPECT_EQ(Say(harness, rows + "Stat7/Value"), EquipView::Amount(User().TotalCriticalMultiple() * 100) + "%");
    EXPECT_EQ(Say(harness, rows + "Stat8/Value"), EquipView::Amount(User().TotalCriticalPercent()) + "%");

    ASSERT_TRUE(harness.Click(kEquip + "Sword"));
    EXPECT_EQ(BotUIController::Instance()->CurrentTab(), EnumBotTab::Inventory);
    EXPECT_EQ(engine::Prefs::GetInt("Sword"), 0);
    // The player starts with two pieces, and the one made above is the third. The count covers all
    // kinds, not just the swords being listed.
    EXPECT_EQ(Say(harness, kInv + "Actions/Count"), "3/250");
    // The starting sword has `myId` 1, hence the cell name Item1.
    EXPECT_TRUE(Shown(harness, kInv + "Pieces/List/Viewport/Content/Item1/Worn"));
    // The worn sword is shown first: its values are the hero's, in white; no equip or discard for it.
    EXPECT_EQ(Say(harness, kInv + "Selected/Name"), "Lv. 1 Squire's Blade");
    EXPECT_FALSE(Shown(harness, kInv + "Actions/Equip"));
    EXPECT_EQ(TextAt(harness, kInv + "Selected/Stats/Rows/Stat0/Value")->color(), engine::Color::white());

    const std::string cell = kInv + "Pieces/List/Viewport/Content/Item" + std::to_string(better.myId);
    EXPECT_TRUE(Shown(harness, cell + "/Better")) << "the stronger sword is marked";
    EXPECT_EQ(Say(harness, cell + "/Better"), "▲");
    EXPECT_FALSE(Shown(harness, kInv + "Pieces/List/Viewport/Content/Item1/Better")) << "the worn one is not";
    ASSERT_TRUE(harness.Click(cell));
    EXPECT_TRUE(Shown(harness, kInv + "Actions/Equip"));
    engine::ui::Text* preview = TextAt(harness, kInv + "Selected/Stats/Rows/Stat0/Value");
    // `stof` reads the number at the start of the text, so this compares values and not strings.
    EXPECT_GT(std::stof(preview->text()), 13.0f);
    EXPECT_EQ(preview->color(), engine::ui::UiStyle::Default().gain);
    EXPECT_EQ(TextAt(harness, kInv + "Selected/Stats/Rows/Stat3/Value")->color(), engine::Color::white());  // HP unchanged

    // No time is advanced after this tap: the data, the fighting hero, his skeleton and the
    // buttons must all have changed already.
    ASSERT_TRUE(harness.Click(kInv + "Actions/Equip"));
    EXPECT_EQ(User().GetActiveEquipInfo(0)->myId, better.myId);
    // The hunter keeps a power value of his own, so wearing a piece has to reach him as well as
    // the player's totals.
    EXPECT_FLOAT_EQ(StageController::Instance()->hunter->_power, User().TotalPower());
    EXPECT_GT(User().TotalPower(), 13.0f);
    // The number in the slot's name is not the catalogue id: sword 4 shows as 03_01. The old
    // sword's slot must be emptied too, or he would hold both.
    EXPECT_TRUE(HeroShows("Hero_Paladin_Sword_03_01"));
    EXPECT_FALSE(HeroShows("Hero_Paladin_Sword_01_01"));
    // The selected piece is now the worn one, so there is nothing left to equip.
    EXPECT_FALSE(Shown(harness, kInv + "Actions/Equip"));

    // Closing the inventory returns to the tab it was opened from instead of closing the menu
    // altogether.
    ASSERT_TRUE(harness.Click("Canvas/Tabs/Inventory/Close"));
    EXPECT_EQ(BotUIController::Instance()->CurrentTab(), EnumBotTab::Equipment);
    EXPECT_EQ(Say(harness, kEquip + "Sword/Level"), "Lv. 6");
}

TEST_F(EquipmentTab, AutoEquipWearsTheBestAndTheStatsFollow) {
    Made(E::Sword, 1, 3);
    // This sword and the next are equal in id, level and grade. The test expects the one made
    // first to be worn, so a tie goes to the earlier piece.
    const MyEquipInfo strong = Made(E::Sword, 2, 9);
    Made(E::Sword, 2, 9);
    const MyEquipInfo armor = Made(E::Armor, 2, 4);
    const MyEquipInfo ring = Made(E::Ring, 4, 7);
    // One flag serves both ring slots: setting "Ring" lights the alert on Ring2 as well.
    engine::Prefs::SetInt("Ring", 1);
    ASSERT_TRUE(harness.Click("Canvas/BotMenu/Equipment"));
    EXPECT_TRUE(Shown(harness, kEquip + "Ring2/Alert"));
    ASSERT_TRUE(harness.Click("Canvas/Tabs/Equipment/Body/AutoEquip"));
    // Worn pieces are addressed by slot index: 0 is the sword, 3 the armor, 4 and 5 the two rings.
    EXPECT_EQ(User().GetActiveEquipInfo(0)->myId, strong.myId);
    EXPECT_EQ(User().GetActiveEquipInfo(3)->myId, armor.myId);
    EXPECT_EQ(User().GetActiveEquipInfo(4)->myId, ring.myId);
    // With a single ring owned, the second ring slot must stay empty; the same piece may not fill
    // both.
    EXPECT_TRUE(User().GetActiveEquipInfo(5)->IsEmpty());
    EXPECT_EQ(Say(harness, kEquip + "Sword/Level"), "Lv. 9");
    EXPECT_EQ(Say(harness, kEquip + "Armor/Level"), "Lv. 4");
    // Rounding to one decimal moves a value by at most 0.05, which is the tolerance here.
    EXPECT_NEAR(std::stof(Say(harness, "Canvas/Tabs/Equipment/Body/Stats/Rows/Stat0/Value")), User().TotalPower(), 0.05);  // one decimal
    EXPECT_NEAR(std::stof(Say(harness, "Canvas/Tabs/Equipment/Body/Stats/Rows/Stat3/Value")), User().TotalHp(), 0.05);
    // Auto-equip clears the alert by itself, without the ring slot being opened.
    EXPECT_FALSE(Shown(harness, kEquip + "Ring2/Alert"));
    EXPECT_TRUE(HeroShows("Hero_Paladin_Sword_02_01"));

    // The hero panel opens over the tab and closes back to it.
    ASSERT_TRUE(harness.Click("Canvas/Tabs/Equipment/Body/HeroInfo"));
    // The stage's hero index (1) picks the second line of the panel's table, and his cell wears the tag.
    EXPECT_EQ(Say(harness, "Canvas/Tabs/Equipment/HeroInfo/Details/Name"), "Ruff");
    EXPECT_TRUE(Shown(harness, "Canvas/Tabs/Equipment/HeroInfo/Heroes/Hero1/Worn"));
    // Only the hero in use: no card or button that leads nowhere.
    EXPECT_FALSE(Shown(harness, "Canvas/Tabs/Equipment/HeroInfo/Heroes/Hero0"));
    EXPECT_FALSE(Shown(harness, "Canvas/Tabs/Equipment/HeroInfo/Heroes/Hero2"));
    EXPECT_EQ(harness.Find("Canvas/Tabs/Equipment/HeroInfo/BtnBuy"), nullptr);
    EXPECT_EQ(harness.Find("Canvas/Tabs/Equipment/HeroInfo/BtnSelect"), nullptr);
    // Tapping the card of the hero already in use must leave his details as they were.
    ASSERT_TRUE(harness.Click("Canvas/Tabs/Equipment/HeroInfo/Heroes/Hero1"));
    EXPECT_EQ(Say(harness, "Canvas/Tabs/Equipment/HeroInfo/Details/Name"), "Ruff");
    ASSERT_TRUE(harness.Click("Canvas/Tabs/Equipment/HeroInfo/Close"));
    EXPECT_FALSE(Shown(harness, "Canvas/Tabs/Equipment/HeroInfo"));
    EXPECT_EQ(BotUIController::Instance()->CurrentTab(), EnumBotTab::Equipment);
}

// The second of two of a kind: two rings are worn in both ring slots, both show, and both count.
TEST_F(EquipmentTab, TwoRingsAreWornInBothRingSlotsAndBothCount) {
    // The levels differ so that the order can be checked: the level 7 ring belongs in slot 4,
    // shown as Ring1, and the level 5 ring in slot 5, shown as Ring2.
    const MyEquipInfo first = Made(E::Ring, 4, 7);
    const MyEquipInfo second = Made(E::Ring, 4, 5);
    ASSERT_TRUE(harness.Click("Canvas/BotMenu/Equipment"));
    ASSERT_TRUE(harness.Click("Canvas/Tabs/Equipment/Body/AutoEquip"));
    EXPECT_EQ(User().GetActiveEquipInfo(4)->myId, first.myId);
    EXPECT_EQ(User().GetActiveEquipInfo(5)->myId, second.myId);
    EXPECT_EQ(Say(harness, kEquip + "Ring1/Level"), "Lv. 7");
    EXPECT_EQ(Say(harness, kEquip + "Ring2/Level"), "Lv. 5");
    // Adds quantities of different units, which is good only for comparing. Whichever ability the
    // ring carries, losing it lowers the sum, so the test need not know which one it is.
    const auto sum = [](const HeroTotals& t) {
        return t.hp + t.recovery + t.power + t.attackSpeed + t.criticalMultiple + t.criticalPercent + t.moveSpeed;
    };
    // A copy indexed by slot, so emptying an entry below does not take the ring off the player.
    std::vector<MyEquipInfo> worn = User().ActiveEquipInfoList();
    const float both = sum(*User().ComputeTotals(worn));
    // The entry is replaced and not erased, which keeps the list at its full length with each
    // piece at its own slot index.
    worn[5] = MyEquipInfo::EmptySlot();
    EXPECT_GT(both, sum(*User().ComputeTotals(worn)));
    // The same seven totals, read this time from the player's current values. They must equal the
    // sum computed with both rings, which shows that the second ring counts in play and not only
    // in the calculation.
    const float now = User().TotalHp() + User().TotalRecovery() + User().TotalPower() + User().TotalAttackSpeed() +
                      User().TotalCriticalMultiple() + User().TotalCriticalPercent() + User().TotalMoveSpeed();
    EXPECT_FLOAT_EQ(now, both);
}

TEST_F(EquipmentTab, EscapeOnTheHeroPanelGoesBackToEquipmentAsItsCloseButtonDoes) {
    const std::string hero = "Canvas/Tabs/Equipment/HeroInfo";
    ASSERT_TRUE(harness.Click("Canvas/BotMenu/Equipment"));
    ASSERT_TRUE(harness.Click("Canvas/Tabs/Equipment/Body/HeroInfo"));
    ASSERT_TRUE(Shown(harness, hero));
    // The first press closes the panel alone; the tab underneath must stay open.
    harness.PressBack();
    EXPECT_FALSE(Shown(harness, hero));
    EXPECT_TRUE(Shown(harness, "Canvas/Tabs/Equipment/Body/AutoEquip"));
    EXPECT_EQ(BotUIController::Instance()->CurrentTab(), EnumBotTab::Equipment);
    harness.Advance(0.5);  // the back key's guard between presses
    harness.PressBack();  // and then Escape closes the tab
    EXPECT_EQ(BotUIController::Instance()->CurrentTab(), EnumBotTab::None);

    // Left for another tab with the hero panel open, the next Equipment tap opens Equipment.
    ASSERT_TRUE(harness.Click("Canvas/BotMenu/Equipment"));
    ASSERT_TRUE(harness.Click("Canvas/Tabs/Equipment/Body/HeroInfo"));
    // Switching tabs skips the panel's own Close button, so the panel has to be put away by the
    // switch or by the next opening.
    ASSERT_TRUE(harness.Click("Canvas/BotMenu/Upgrade"));
    ASSERT_TRUE(harness.Click("Canvas/BotMenu/Equipment"));
    EXPECT_FALSE(Shown(harness, hero));
    EXPECT_TRUE(Shown(harness, "Canvas/Tabs/Equipment/Body/AutoEquip"));
}

TEST_F(EquipmentTab, BulkDiscardKeepsTheWornPieceAndAnEmptySecondRingHidesTheButtons) {
    for (int i = 0; i < 3; ++i) Made(E::Sword, 1, 2, Enum_Grade::Common);
    Made(E::Sword, 1, 2, Enum_Grade::Rare);
    const MyEquipInfo unique = Made(E::Sword, 1, 2, Enum_Grade::Unique);
    // With the two starting pieces this makes 3 + 1 + 1 + 300 + 2 = 307, past the 250 shown as the
    // limit. The helmets are Common too, so they would be swept up if the discard did not keep to
    // the kind being listed.
    for (int i = 0; i < 300; ++i) Made(E::Helmet, 1, 1);
    ASSERT_TRUE(harness.Click("Canvas/BotMenu/Equipment"));
    ASSERT_TRUE(harness.Click(kEquip + "Sword"));
    EXPECT_EQ(Say(harness, kInv + "Actions/Count"), "307/250");
    ASSERT_TRUE(harness.Click(kInv + "Actions/SellByGrade"));
    ASSERT_TRUE(Shown(harness, "Canvas/Tabs/Inventory/SellPopup"));
    ASSERT_TRUE(harness.Click("Canvas/Tabs/Inventory/SellPopup/Panel/Common"));
    ASSERT_TRUE(harness.Click("Canvas/Tabs/Inventory/SellPopup/Panel/Rare"));
    ASSERT_TRUE(harness.Click("Canvas/Tabs/Inventory/SellPopup/Panel/Discard"));
    harness.Advance(0.5);
    // Asked first, by count and grade; Cancel keeps everything.
    EXPECT_EQ(Say(harness, kConfirm + "Message"),
              "Discard these pieces: <color=#A0A4AD>3 Common</color>, <color=#3D8BFF>1 Rare</color> (4 in all)? They are gone for good.");
    // The message above counts 3 Common although four Common swords are owned: the worn one is
    // left out, and so are the 300 helmets.
    EXPECT_EQ(Say(harness, kConfirm + "Yes/Text"), "Discard");
    ASSERT_TRUE(harness.Click(kConfirm + "No"));
    harness.Advance(0.5);
    EXPECT_EQ(User().myEquipList.size(), 307u);
    // Discard is tapped again without choosing the grades anew, so the choice must survive a
    // Cancel.
    ASSERT_TRUE(harness.Click("Canvas/Tabs/Inventory/SellPopup/Panel/Discard"));
    harness.Advance(0.5);
    ASSERT_TRUE(harness.Click(kConfirm + "Yes"));
    harness.Advance(0.5);
    // 307 less the 3 Common and 1 Rare swords leaves 303.
    EXPECT_EQ(Say(harness, kInv + "Actions/Count"), "303/250");  // at once, not at the next opening
    int swords = 0;
    for (const MyEquipInfo& e : User().myEquipList)
        if (e.type == E::Sword) ++swords;
    EXPECT_EQ(swords, 2);  // the worn Common and the Unique
    EXPECT_EQ(User().GetActiveEquipInfo(0)->myId, 1);
    EXPECT_TRUE(Shown(harness, kInv + "Pieces/List/Viewport/Content/Item" + std::to_string(unique.myId)));
    EXPECT_TRUE(Shown(harness, "Canvas/Tabs/Inventory/SellPopup"));  // it stays open
    ASSERT_TRUE(harness.Click("Canvas/Tabs/Inventory/SellPopup/Panel/Cancel"));

    // Nothing is worn in the second ring slot and no ring is owned, so no piece can be selected:
    // the name is empty and there is nothing to equip or discard.
    ASSERT_TRUE(harness.Click(kInv + "Tabs/Ring2"));
    EXPECT_EQ(Say(harness, kInv + "Selected/Name"), "");
    EXPECT_FALSE(Shown(harness, kInv + "Actions/Equip"));
    EXPECT_FALSE(Shown(harness, kInv + "Actions/Sell"));
    // The picture must still have a sprite when the slot is empty.
    const engine::ui::Image* image = harness.Find(kInv + "Selected/Slot/Item")->GetComponent<engine::ui::Image>();
    ASSERT_NE(image->sprite(), nullptr);
}

TEST_F(EquipmentTab, DiscardingOnePieceAsksAboveCommonAndTheCountFollowsAtOnce) {
    const MyEquipInfo common = Made(E::Sword, 1, 2, Enum_Grade::Common);
    const MyEquipInfo rare = Made(E::Sword, 1, 3, Enum_Grade::Rare);
    // Taken from the list instead of written as a number, so the checks below hold whatever the
    // player starts with.
    const std::size_t owned = User().myEquipList.size();
    // Ends in the cell name's stem; a piece's `myId` completes it.
    const std::string list = kInv + "Pieces/List/Viewport/Content/Item";
    ASSERT_TRUE(harness.Click("Canvas/BotMenu/Equipment"));
    ASSERT_TRUE(harness.Click(kEquip + "Sword"));
    const std::string count = Say(harness, kInv + "Actions/Count");

    ASSERT_TRUE(harness.Click(list + std::to_string(rare.myId)));
    ASSERT_TRUE(harness.Click(kInv + "Actions/Sell"));
    harness.Advance(0.5);
    ASSERT_TRUE(Shown(harness, kConfirm + "Yes"));
    EXPECT_NE(Say(harness, kConfirm + "Message").find("R · Rare Lv. 3"), std::string::npos);
    EXPECT_EQ(Say(harness, kConfirm + "No/Text"), "Cancel");
    ASSERT_TRUE(harness.Click(kConfirm + "No"));
    harness.Advance(0.5);
    EXPECT_EQ(User().myEquipList.size(), owned);
    EXPECT_TRUE(Shown(harness, list + std::to_string(rare.myId)));
    EXPECT_EQ(Say(harness, kInv + "Actions/Count"), count);

    // The piece is not selected again after the Cancel, so the selection has to outlast the popup.
    ASSERT_TRUE(harness.Click(kInv + "Actions/Sell"));
    harness.Advance(0.5);
    ASSERT_TRUE(harness.Click(kConfirm + "Yes"));
    harness.Advance(0.5);
    EXPECT_EQ(User().myEquipList.size(), owned - 1);
    EXPECT_FALSE(Shown(harness, list + std::to_string(rare.myId)));
    EXPECT_EQ(Say(harness, kInv + "Actions/Count"), std::to_string(owned - 1) + "/250");

    // A Common piece goes at once.
    ASSERT_TRUE(harness.Click(list + std::to_string(common.myId)));
    // No time passes between this tap and the checks: a Common piece leaves the list within the
    // tap itself, and no confirmation appears.
    ASSERT_TRUE(harness.Click(kInv + "Actions/Sell"));
    EXPECT_EQ(User().myEquipList.size(), owned - 2);
    EXPECT_FALSE(Shown(harness, kConfirm + "Yes"));
    EXPECT_EQ(Say(harness, kInv + "Actions/Count"), std::to_string(owned - 2) + "/250");
}

}  // namespace
