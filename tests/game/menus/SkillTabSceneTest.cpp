/*
 * Plays the skills tab and the battle screen's skill deck through clicks and drags in a booted
 * game. A test writes skill levels and decks into the player's record, opens the tab, moves skills
 * between the grid and the four slots, and checks both the record and what is drawn. Two notions
 * of the current deck run through it: the one viewed in the tab and the active one used in battle,
 * which only the battle screen's arrows change. Drops take effect on the next frame, so a frame
 * follows a drag before the deck is read.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"
#include "game/characters/Hunter.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/skills/DropItemSlot.h"
#include "game/menus/skills/UISkillNavi.h"
#include "game/menus/skills/UITabSkill.h"
#include "game/model/MySkillSetInfo.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/stage/StageController.h"
#include "tests/harness/GameHarness.h"
#include "tests/support/ScreenReading.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace {

using T = Enum_SkillType;
using engine::ui::UiTestDriver;

const std::string Tab = "Canvas/Tabs/Skill/Body/";
const std::string Battle = "Canvas/SkillDeck/Skills/";

// The name ends in the enum's number, so renumbering Enum_SkillType changes the names of the
// cells.
std::string CellPath(T type) { return Tab + "SkillList/Viewport/Content/Cell" + std::to_string(static_cast<int>(type)); }
std::string SlotPath(int i) { return Tab + "Deck/Slot" + std::to_string(i); }

class SkillTab : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<GameHarness>();
        ASSERT_TRUE(h->Boot());
        user = DataManager::Instance()->UserData();
        ASSERT_NE(user, nullptr);
        user->SetStageNum(21);  // the skills button opens
        // A skill at level 0 is locked: its cell shows a lock and it can be neither opened nor
        // dragged. The tests also use Cutting Soul, which is not raised here and so has to be open
        // in a new record.
        for (T t : {T::ShadowBlade, T::FrenzyDestroyer, T::DarkAttack}) user->GetMySkill(t)->level = 1;
    }

    // Writes straight to the record and does not tell the screen. Call it before the tab is opened
    // or the battle deck is paged to that deck, so that the slots are drawn from it.
    void Deck(std::array<T, 4> types, Enum_SkillNavi navi) {
        user->GetActiveSkillSetInfo(static_cast<int>(navi))->types = types;
    }
    // Returns a copy, which later drops do not alter.
    std::array<T, 4> DeckOf(Enum_SkillNavi navi) const {
        return user->GetActiveSkillSetInfo(static_cast<int>(navi))->types;
    }
    bool Shown(const std::string& path) const { return test::Shown(*h, path); }
    std::string TextOf(const std::string& path) const { return test::Say(*h, path); }
    void Open() {
        ASSERT_TRUE(h->Click("Canvas/BotMenu/Skill"));
        ASSERT_EQ(BotUIController::Instance()->CurrentTab(), EnumBotTab::Skill);
        ASSERT_TRUE(Shown("Canvas/Tabs/Skill"));
        h->Advance(0.3);  // past the panel's punch, so points on it stay put
    }
    /// Drags the held icon onto `target` the way a finger does, then lets the frame deliver it.
    bool DragHeldIconTo(const std::string& target) {
        // Works only while an icon is held, that is after Equip was tapped. True means that the
        // drag was performed, not that something accepted it: dropping on the hint returns true
        // and leaves the deck as it was.
        if (!UiTestDriver::Drag(Tab + "DragLayer/IconHome/DragIcon", target)) return false;
        h->Frame();
        return true;
    }

    std::unique_ptr<GameHarness> h;
    UserData* user = nullptr;
};

TEST_F(SkillTab, CellsShowLevelPointsGaugeLockAndTheViewedDecksTag) {
    user->GetMySkill(T::ShadowBlade)->point = 3;
    user->GetMySkill(T::ShadowBlade)->level = 1;
    Deck({T::CuttingSoul, T::None, T::None, T::None}, Enum_SkillNavi::First);
    Open();
    const std::string cell = CellPath(T::ShadowBlade);
    // The points needed are asked of the record and not written as a number, so the test survives
    // a change of the level table.
    const int quota = user->GetCurrentSkillLevelMaxPoint(T::ShadowBlade);
    EXPECT_EQ(TextOf(cell + "/Level"), "Lv. 1");
    EXPECT_EQ(TextOf(cell + "/Gauge/Caption"), "3/" + std::to_string(quota));
    auto* gauge = h->Find(cell + "/Gauge")->GetComponent<engine::ui::Slider>();
    EXPECT_FLOAT_EQ(gauge->maxValue(), static_cast<float>(quota));
    EXPECT_FLOAT_EQ(gauge->value(), 3.0f);
    EXPECT_FALSE(Shown(cell + "/Lock"));
    EXPECT_FALSE(Shown(cell + "/EquipTag"));
    EXPECT_TRUE(Shown(CellPath(T::CuttingSoul) + "/EquipTag"));

    // A locked skill shows its lock, no tag, and does not open.
    const std::string locked = CellPath(T::LucentBlow);
    EXPECT_TRUE(Shown(locked + "/Lock"));
    EXPECT_EQ(TextOf(locked + "/Level"), "Lv. 0");
    // The click is delivered, but a locked cell ignores it, so the info panel stays closed.
    ASSERT_TRUE(h->Click(locked));
    EXPECT_FALSE(Shown(Tab + "SkillInfo"));
}

TEST_F(SkillTab, InfoPanelOffersEquipOrUnequipForTheViewedDeckAndUnequipClearsEverySlot) {
    // Shadow Blade is in slots 0 and 2 of the second deck and in none of the first. The same open
    // panel must therefore change its button when the player pages.
    Deck({T::ShadowBlade, T::CuttingSoul, T::ShadowBlade, T::None}, Enum_SkillNavi::Second);
    Open();
    auto* list = h->Find(Tab + "SkillList");
    // The list has two heights and scrolls only while the info panel is open. Both are checked
    // before, during and after, because closing the panel has to restore them.
    EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(*list)->size().y, UITabSkill::ListHeightClosed);
    EXPECT_FALSE(list->GetComponent<engine::ui::ScrollRect>()->vertical());

    // In the first deck Shadow Blade is not placed: Equip.
    ASSERT_TRUE(h->Click(CellPath(T::ShadowBlade)));
    ASSERT_TRUE(Shown(Tab + "SkillInfo"));
    EXPECT_EQ(TextOf(Tab + "SkillInfo/Title"), "Shadow Blade");
    EXPECT_EQ(TextOf(Tab + "SkillInfo/Level"), "Lv. 1");
    EXPECT_TRUE(Shown(Tab + "SkillInfo/Equip"));
    EXPECT_FALSE(Shown(Tab + "SkillInfo/UnEquip"));
    EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(*list)->size().y, UITabSkill::ListHeightOpen);
    EXPECT_TRUE(list->GetComponent<engine::ui::ScrollRect>()->vertical());

    // Paging to the second deck, where it sits twice: the open panel now offers Unequip.
    ASSERT_TRUE(h->Click(Tab + "Deck/Next"));
    EXPECT_TRUE(Shown(Tab + "SkillInfo/UnEquip"));
    EXPECT_FALSE(Shown(Tab + "SkillInfo/Equip"));
    ASSERT_TRUE(h->Click(Tab + "SkillInfo/UnEquip"));
    // Both copies are cleared and Cutting Soul stays in slot 1; the skills left over do not move
    // up to fill the gap.
    EXPECT_EQ(DeckOf(Enum_SkillNavi::Second), (std::array<T, 4>{T::None, T::CuttingSoul, T::None, T::None}));
    EXPECT_FALSE(Shown(SlotPath(0) + "/Icon"));
    EXPECT_TRUE(Shown(SlotPath(1) + "/Icon"));
    EXPECT_FALSE(Shown(SlotPath(2) + "/Icon"));
    EXPECT_FALSE(Shown(Tab + "SkillInfo"));
    EXPECT_FALSE(Shown(CellPath(T::ShadowBlade) + "/EquipTag"));
    EXPECT_FLOAT_EQ(engine::ui::RectTransform::Of(*list)->size().y, UITabSkill::ListHeightClosed);
    // The same cell tapped twice closes the panel.
    ASSERT_TRUE(h->Click(CellPath(T::CuttingSoul)));
    ASSERT_TRUE(h->Click(CellPath(T::CuttingSoul)));
    EXPECT_FALSE(Shown(Tab + "SkillInfo"));
}

TEST_F(SkillTab, ASkillDraggedStraightFromTheGridLandsOnTheSlotAndAMissHoldsNothing) {
    Deck({T::CuttingSoul, T::None, T::None, T::None}, Enum_SkillNavi::First);
    // Sets the level to 0 outright, so the locked case does not depend on what a new record holds.
    user->GetMySkill(T::SoulBlade)->level = 0;
    Open();
    // Goes from the cell to the slot without tapping Equip. The empty slot 1 is passed over, since
    // the skill lands where it is dropped and not in the first free slot.
    ASSERT_TRUE(UiTestDriver::Drag(CellPath(T::ShadowBlade), SlotPath(2)));
    h->Frame();
    EXPECT_EQ(DeckOf(Enum_SkillNavi::First), (std::array<T, 4>{T::CuttingSoul, T::None, T::ShadowBlade, T::None}));
    EXPECT_TRUE(Shown(SlotPath(2) + "/Icon"));
    EXPECT_TRUE(Shown(CellPath(T::ShadowBlade) + "/EquipTag"));
    EXPECT_FALSE(Shown(Tab + "DragLayer"));
    EXPECT_FALSE(Shown(Tab + "SkillInfo")) << "a drag is not a tap";

    // Dropped off the deck: nothing stays held and the deck is as it was.
    ASSERT_TRUE(UiTestDriver::Drag(CellPath(T::DarkAttack), CellPath(T::FrenzyDestroyer)));
    h->Frame();
    EXPECT_FALSE(Shown(Tab + "DragLayer"));
    EXPECT_EQ(DeckOf(Enum_SkillNavi::First), (std::array<T, 4>{T::CuttingSoul, T::None, T::ShadowBlade, T::None}));
    // A locked skill does not come out of the grid.
    ASSERT_TRUE(Shown(CellPath(T::SoulBlade) + "/Lock"));
    ASSERT_TRUE(UiTestDriver::Drag(CellPath(T::SoulBlade), SlotPath(3)));
    h->Frame();
    EXPECT_EQ(DeckOf(Enum_SkillNavi::First)[3], T::None);
}

// An icon taken with Equip behaves differently from one dragged out of the grid. A miss returns it
// to its place and it stays held for another try, whereas a missed drag from the grid ends with
// nothing held.
TEST_F(SkillTab, DraggingOntoAnOccupiedSlotReplacesItAndAMissLeavesTheIconHeld) {
    Deck({T::CuttingSoul, T::SoulBlade, T::None, T::None}, Enum_SkillNavi::First);
    Open();
    ASSERT_TRUE(h->Click(CellPath(T::DarkAttack)));
    ASSERT_TRUE(h->Click(Tab + "SkillInfo/Equip"));
    ASSERT_TRUE(Shown(Tab + "DragLayer/IconHome/DragIcon"));
    EXPECT_FALSE(Shown(Tab + "SkillInfo"));

    // Released over nothing that takes it: the icon glides home and stays held.
    ASSERT_TRUE(DragHeldIconTo(Tab + "DragLayer/Hint"));
    h->Advance(0.3);
    EXPECT_TRUE(Shown(Tab + "DragLayer"));
    // The position is relative to IconHome, so zero means that the icon is back in its place. The
    // 0.3 seconds before it are for the glide.
    const engine::Vector3 home = h->Find(Tab + "DragLayer/IconHome/DragIcon")->transform().localPosition();
    EXPECT_NEAR(home.x, 0.0f, 0.01f);
    EXPECT_NEAR(home.y, 0.0f, 0.01f);
    EXPECT_EQ(DeckOf(Enum_SkillNavi::First), (std::array<T, 4>{T::CuttingSoul, T::SoulBlade, T::None, T::None}));

    ASSERT_TRUE(DragHeldIconTo(SlotPath(1)));
    // The skill that was in slot 1 drops out of the deck instead of moving to a free slot, and
    // with no other copy placed it loses its tag.
    EXPECT_EQ(DeckOf(Enum_SkillNavi::First), (std::array<T, 4>{T::CuttingSoul, T::DarkAttack, T::None, T::None}));
    EXPECT_FALSE(Shown(Tab + "DragLayer"));
    EXPECT_TRUE(Shown(CellPath(T::DarkAttack) + "/EquipTag"));
    EXPECT_FALSE(Shown(CellPath(T::SoulBlade) + "/EquipTag"));
    // The battle deck shows it once the tab closes.
    ASSERT_TRUE(h->Click("Canvas/Tabs/Skill/Close"));
    // Slot numbers match between the tab and the battle deck, so the skill dropped on slot 1
    // appears in slot 1 here too.
    EXPECT_TRUE(Shown(Battle + "Slot1/Button/Icon"));
    EXPECT_EQ(TextOf(Battle + "Slot1/Button/Mana"), std::to_string(user->GetSkillInfo(T::DarkAttack)->mana));
}

TEST_F(SkillTab, WhileDraggingEverySlotGlowsAndTheOneUnderThePointerLightsUp) {
    Open();
    ASSERT_TRUE(h->Click(CellPath(T::ShadowBlade)));
    ASSERT_TRUE(h->Click(Tab + "SkillInfo/Equip"));
    // Both points are taken before the press because the icon follows the pointer from then on.
    // Either may be empty when its object cannot be found, hence the check.
    const auto from = UiTestDriver::ScreenPointOf(Tab + "DragLayer/IconHome/DragIcon");
    const auto to = UiTestDriver::ScreenPointOf(SlotPath(2));
    ASSERT_TRUE(from && to);
    engine::GameObject* icon = h->Find(Tab + "DragLayer/IconHome/DragIcon");
    // The pointer is driven by hand because UiTestDriver::Drag carries out the whole gesture, and
    // the glow exists only while the icon is held down. Down, Move and Up use one pointer id so
    // that they form one drag.
    engine::Input::PushPointer({engine::PointerPhase::Down, *from, UiTestDriver::kPointerId});
    h->Frame();
    // Six steps of one sixth each, with a frame after each. The last factor is 6/6, so the pointer
    // finishes exactly on the slot.
    for (int i = 1; i <= 6; ++i) {
        const engine::Vector2 at = *from + (*to - *from) * (static_cast<float>(i) / 6.0f);
        engine::Input::PushPointer({engine::PointerPhase::Move, at, UiTestDriver::kPointerId});
        h->Frame();
    }
    // The icon is under the pointer, see-through, and lets the slot take the hit.
    const auto iconAt = UiTestDriver::ScreenPointOf(*icon);
    ASSERT_TRUE(iconAt);
    EXPECT_NEAR(iconAt->x, to->x, 2.0f);
    EXPECT_NEAR(iconAt->y, to->y, 2.0f);
    EXPECT_FALSE(icon->GetComponent<engine::ui::CanvasGroup>()->blocksRaycasts());
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Shown(SlotPath(i) + "/Highlight")) << i;
    // Highlight and hover are separate: all four slots glow during the drag, but only the one
    // under the pointer reports being hovered.
    EXPECT_TRUE(h->Find(SlotPath(2))->GetComponent<DropItemSlot>()->IsHovered());
    EXPECT_FALSE(h->Find(SlotPath(1))->GetComponent<DropItemSlot>()->IsHovered());
    engine::Input::PushPointer({engine::PointerPhase::Up, *to, UiTestDriver::kPointerId});
    h->Frame();
    EXPECT_EQ(DeckOf(Enum_SkillNavi::First)[2], T::ShadowBlade);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Shown(SlotPath(i) + "/Highlight")) << i;
}

TEST_F(SkillTab, PagingInTheTabLeavesTheActiveDeckButTheBattleDeckMakesItActive) {
    Open();
    // The three decks form a ring: one step back from the first shows deck 3, the next shows deck
    // 2. The active deck stays the first throughout.
    ASSERT_TRUE(h->Click(Tab + "Deck/Prev"));
    EXPECT_EQ(TextOf(Tab + "Deck/Name"), "Deck 3");
    EXPECT_EQ(user->activeSkillIndex, Enum_SkillNavi::First);
    ASSERT_TRUE(h->Click(Tab + "Deck/Prev"));
    EXPECT_EQ(TextOf(Tab + "Deck/Name"), "Deck 2");
    ASSERT_TRUE(h->Click("Canvas/Tabs/Skill/Close"));

    ASSERT_TRUE(h->Click(Battle + "PrevDeck"));
    // One step back from the first deck gives the third. Had closing the tab made the viewed deck
    // 2 active, this step would have given the first.
    EXPECT_EQ(user->activeSkillIndex, Enum_SkillNavi::Third);
    auto* dot = h->Find(Battle + "Pages/Dot2")->GetComponent<engine::ui::Image>();
    auto* first = h->Find(Battle + "Pages/Dot0")->GetComponent<engine::ui::Image>();
    // The page dot of the current deck uses another sprite than the rest, so the third dot must
    // differ from the first.
    EXPECT_NE(dot->sprite(), first->sprite());
    ASSERT_TRUE(h->Click(Battle + "NextDeck"));
    EXPECT_EQ(user->activeSkillIndex, Enum_SkillNavi::First);
    // The tab opens on the deck in use.
    ASSERT_TRUE(h->Click(Battle + "PrevDeck"));
    Open();
    // The suffix appears when the deck viewed is also the active one. Earlier in this test the
    // same deck was viewed without being active and read just "Deck 3".
    EXPECT_EQ(TextOf(Tab + "Deck/Name"), "Deck 3 · in battle");
}

TEST_F(SkillTab, AnEmptyBattleDeckInvitesToTheSkillsTabOnceItIsOpen) {
    Deck({T::None, T::None, T::None, T::None}, Enum_SkillNavi::Second);
    Deck({T::CuttingSoul, T::None, T::None, T::None}, Enum_SkillNavi::Third);
    ASSERT_TRUE(h->Click(Battle + "NextDeck"));
    EXPECT_TRUE(Shown(Battle + "EmptyDeckHint"));
    EXPECT_EQ(TextOf(Battle + "EmptyDeckHint"), "Tap + to add skills");
    EXPECT_TRUE(Shown(Battle + "Slot0/AddSkill"));
    // An empty deck offers one plus, on slot 0, together with the hint. A part-filled deck has no
    // hint and offers a plus on its free slots.
    EXPECT_FALSE(Shown(Battle + "Slot1/AddSkill"));
    ASSERT_TRUE(h->Click(Battle + "Slot0/AddSkill"));
    EXPECT_EQ(BotUIController::Instance()->CurrentTab(), EnumBotTab::Skill);
    // The plus opens the tab on the active deck, here the second, so the skill the player adds
    // goes where the plus was tapped.
    EXPECT_EQ(TextOf(Tab + "Deck/Name"), "Deck 2 · in battle");
    ASSERT_TRUE(h->Click("Canvas/Tabs/Skill/Close"));

    // A part-filled deck: a + on each free slot and no hint.
    ASSERT_TRUE(h->Click(Battle + "NextDeck"));
    EXPECT_FALSE(Shown(Battle + "EmptyDeckHint"));
    EXPECT_FALSE(Shown(Battle + "Slot0/AddSkill"));
    EXPECT_TRUE(Shown(Battle + "Slot3/AddSkill"));
}

// Does without the fixture because its SetUp raises the stage to 21, where skills open. It relies
// on a new game starting below that with an empty second deck.
TEST(SkillTabLocked, BeforeStage21AnEmptyDeckSaysWhenSkillsOpenAndOffersNoDeadEnd) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    ASSERT_TRUE(h.Click(Battle + "NextDeck"));
    engine::GameObject* hint = h.Find(Battle + "EmptyDeckHint");
    ASSERT_TRUE(hint && hint->activeInHierarchy());
    EXPECT_EQ(hint->GetComponent<engine::ui::Text>()->text(), "Skills open at stage 21");
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(h.Find(Battle + "Slot" + std::to_string(i) + "/AddSkill")->activeInHierarchy());
}

TEST_F(SkillTab, APlayerFillsTheSecondDeckPagesTheBattleDeckToItAndCastsIt) {
    Open();
    ASSERT_TRUE(h->Click(Tab + "Deck/Next"));
    ASSERT_TRUE(h->Click(CellPath(T::FrenzyDestroyer)));
    ASSERT_TRUE(h->Click(Tab + "SkillInfo/Equip"));
    ASSERT_TRUE(DragHeldIconTo(SlotPath(0)));
    ASSERT_EQ(DeckOf(Enum_SkillNavi::Second)[0], T::FrenzyDestroyer);
    ASSERT_TRUE(h->Click("Canvas/Tabs/Skill/Close"));
    ASSERT_TRUE(h->Click(Battle + "NextDeck"));
    ASSERT_EQ(user->activeSkillIndex, Enum_SkillNavi::Second);

    StageController* stage = StageController::Instance();
    // The skill is cast only once the hunter has a target. The hunter is checked first because it
    // may not be there yet while the stage is starting.
    ASSERT_TRUE(h->RunUntil([stage] { return stage->hunter && stage->hunter->_targetObject; }));
    // Filled up so that the skill can be paid for, and so that the check below has a known
    // starting amount.
    stage->hunter->_mana = 100;
    ASSERT_TRUE(h->Click(Battle + "Slot0/Button"));
    EXPECT_TRUE(h->Find(Battle + "Slot0/FxClick")->activeSelf());
    // The 1 leaves room for mana gained back before the check. With a cost of 20 the limit is 81,
    // so an uncast skill, still at 100, fails.
    EXPECT_LT(stage->hunter->_mana, 100.0f - static_cast<float>(user->GetSkillInfo(T::FrenzyDestroyer)->mana) + 1.0f);
}

}  // namespace
