// Menus in motion drawn through their caches show what drawing them directly shows: the inventory's list
// while it scrolls (from its picture), with a piece discarded and a count changed on the way, and the skills
// tab while a skill is dragged over the deck.
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/CachedGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollPicture.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestDriver.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/equipment/UITabEquip.h"
#include "game/menus/equipment/UITabInventory.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "tests/harness/FillInventory.h"
#include "tests/game/DrawnAsDirect.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::render::Renderer;
using engine::render::Screenshot;
using engine::ui::CachedGroup;
using test::Frame;

const std::string Pieces = "Canvas/Tabs/Inventory/Body/Pieces/List";

struct MovingMenuFrame : ::testing::Test {
    GameHarness h;
    std::unique_ptr<Renderer> renderer = Renderer::CreateOffscreen(540, 960);

    void SetUp() override { ASSERT_TRUE(h.Boot()); }
    UserData& User() { return *DataManager::Instance()->UserData(); }
    Frame Draw() { return test::DrawFrame(*renderer); }
    void ExpectAsDirect(const std::string& when) { test::ExpectDrawnAsDirect(*renderer, when); }
};

TEST_F(MovingMenuFrame, AScrollingInventoryShowsItsPiecesAsDrawnAndAChangeAtOnce) {
    FillInventory(120);
    BotUIController::Instance()->ToggleTab(EnumBotTab::Equipment);
    h.Frame();
    h.Get<UITabEquip>()->ClickOpenInventory(0);
    h.Advance(1.0);
    auto* scroll = h.Find(Pieces)->GetComponent<engine::ui::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    int pictured = 0;
    float position = 1.0f;
    const auto scrollOn = [&](const std::string& when) {
        position -= 0.0123f;
        scroll->SetVerticalNormalizedPosition(position);
        h.Frame();
        ExpectAsDirect(when);
        pictured += scroll->picture()->lastFrame().used ? 1 : 0;
    };
    for (int i = 0; i < 40; ++i) scrollOn("scrolling, frame " + std::to_string(i));
    EXPECT_GE(pictured, 35);

    // A piece in view discarded while the list moves: the pieces after it move up on that very frame.
    const std::size_t owned = User().myEquipList.size();
    const MyEquipInfo piece = User().myEquipList[60];  // Common: it goes without being asked
    ASSERT_EQ(piece.grade, Enum_Grade::Common);
    const Frame before = Draw();
    auto* inventory = h.Get<UITabInventory>();
    inventory->ClickSelect(piece);
    inventory->ClickSell();
    scrollOn("a piece discarded");
    EXPECT_EQ(User().myEquipList.size(), owned - 1);
    EXPECT_GT(Screenshot::Compare(Draw().get(), before.get(), 24).pixelsOver, 500);
    for (int i = 0; i < 5; ++i) scrollOn("after the discard, frame " + std::to_string(i));
    EXPECT_TRUE(scroll->picture()->lastFrame().used);
}

TEST_F(MovingMenuFrame, ADraggedSkillShowsOverTheTabAsDrawnDirectly) {
    User().SetStageNum(35);  // skills open
    for (MySkillInfo& skill : User().mySkillList) skill.level = std::max(skill.level, 1);
    BotUIController::Instance()->ToggleTab(EnumBotTab::Skill);
    h.Advance(0.5);
    const std::string body = "Canvas/Tabs/Skill/Body/";
    ASSERT_TRUE(h.Click(body + "SkillList/Viewport/Content/Cell3"));
    ASSERT_TRUE(h.Click(body + "SkillInfo/Equip"));
    const auto from = engine::ui::UiTestDriver::ScreenPointOf(body + "DragLayer/IconHome/DragIcon");
    const auto to = engine::ui::UiTestDriver::ScreenPointOf(body + "Deck/Slot1");
    ASSERT_TRUE(from && to);
    const engine::ui::CachedGroup* tab = h.Find("Canvas/Tabs/Skill")->GetComponent<CachedGroup>();
    using engine::ui::UiTestDriver;
    engine::Input::PushPointer({engine::PointerPhase::Down, *from, UiTestDriver::kPointerId});
    h.Frame();
    // Held still long enough for the tab to come from its textures, then swept to and fro over the deck.
    for (int i = 0; i < 3 * CachedGroup::kSettleFrames; ++i) {
        h.Frame();
        Draw();
    }
    int fromCache = 0;
    for (int i = 0; i < 40; ++i) {
        const float k = 0.5f - 0.5f * std::cos(0.15f * static_cast<float>(i));
        const engine::Vector2 at = *from + (*to - *from) * k + engine::Vector2{std::sin(0.1f * static_cast<float>(i)) * 300.0f, 0.0f};
        engine::Input::PushPointer({engine::PointerPhase::Move, at, UiTestDriver::kPointerId});
        h.Frame();
        ExpectAsDirect("dragging, frame " + std::to_string(i));
        fromCache += tab->lastFrame().fromCache > 0 ? 1 : 0;
    }
    EXPECT_GE(fromCache, 35);  // the rest of the tab keeps coming from its textures under the icon
    engine::Input::PushPointer({engine::PointerPhase::Up, *to, UiTestDriver::kPointerId});
    h.Frame();
    ExpectAsDirect("dropped on a slot");
}

}  // namespace
