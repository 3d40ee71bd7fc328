/*
 * Exercises the back button from a simulated key release to the panel or popup that closes.
 * Opening a panel registers a close action with the handler, closing it removes that action, and a
 * press runs the newest one. Popups register in the same list, so the tests mix both kinds.
 * Results are read from a shared list of closed names, the handler's event count and the log, and
 * time moves only when the UI is ticked.
 */
#include "game/framework/ui/BackButtonHandler.h"

#include "engine/core/Log.h"
#include "game/framework/ui/UIObjectBackButtonBase.h"
#include "tests/game/framework/ui/PopupTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using TrellFramework::Action;
using TrellFramework::BackButtonHandler;

namespace {

/// A panel the back button closes; it records its closes into a shared log.
class ProbePanel final : public TrellFramework::UIObjectBackButtonBase {
public:
    // Shared with the fixture; it must be set before UIClose runs, which Panel() takes care of.
    std::shared_ptr<std::vector<std::string>> closed;
    void UIClose() override {
        UIObjectBackButtonBase::UIClose();
        closed->push_back(gameObject().name());
    }
    // Returns no action of its own, yet UIOpen still registers one, and a press on it ends in
    // UIClose.
    Action onCloseEvent() const override { return {}; }
};

class BackButtonHandlerTest : public ::testing::Test, protected test::PopupFixture {
protected:
    // Creates the panel without opening it, so nothing is registered until the test calls UIOpen.
    // The game object owns the returned component.
    ProbePanel* Panel(const std::string& name) {
        auto* panel = engine::GameObject::Create(name)->AddComponent<ProbePanel>();
        panel->closed = closed;
        return panel;
    }
    // Counts the message a press logs when nothing is registered. The count is compared before and
    // after a press, as earlier entries may remain.
    std::size_t Nothing() const { return engine::Log::Count("종료 팝업 뜬다."); }
    std::shared_ptr<std::vector<std::string>> closed = std::make_shared<std::vector<std::string>>();
};

TEST_F(BackButtonHandlerTest, PressesCloseTheNewestFirstWithAGuardBetweenThem) {
    Panel("A")->UIOpen();
    Panel("B")->UIOpen();
    PressBack();
    EXPECT_EQ(*closed, (std::vector<std::string>{"B"}));

    // Within 0.3 s of a handled press: ignored, and not kept for later.
    Advance(0.1f);
    PressBack();
    // The third press comes about 23 ticks (0.38 s) after the handled one but only 16 ticks (0.27
    // s) after the ignored one. It works, so an ignored press does not restart the 0.3 s guard.
    Advance(0.25f);
    EXPECT_EQ(*closed, (std::vector<std::string>{"B"}));

    PressBack();
    EXPECT_EQ(*closed, (std::vector<std::string>{"B", "A"}));
    Advance(0.35f);
    const std::size_t before = Nothing();
    PressBack();
    EXPECT_EQ(Nothing(), before + 1) << "with nothing registered a press only logs";
    EXPECT_EQ(closed->size(), 2u);
}

TEST_F(BackButtonHandlerTest, RegistrationsHaveNoDuplicatesAndAReopenedPanelHasOne) {
    ProbePanel* a = Panel("A");
    // Two actions are equal when method and object match, which lets the handler spot duplicates
    // and lets RemoveEvent find its entry.
    const Action close = Action::Bind<&TrellFramework::UIObjectBase::UIClose>(*a);
    back->RegisterEvent(close);
    back->RegisterEvent(close);
    EXPECT_EQ(back->EventCount(), 1u);
    back->RemoveEvent(close);
    EXPECT_EQ(back->EventCount(), 0u);

    a->UIOpen();
    a->UIClose();
    EXPECT_EQ(back->EventCount(), 0u);
    a->UIOpen();
    // Opening again without closing must not add a second entry, or one close would leave a stale
    // action behind.
    a->UIOpen();
    EXPECT_EQ(back->EventCount(), 1u);
    EXPECT_TRUE(back->IsRegistered(a->registeredCloseEvent()));

    // The same method on another object is another action.
    Panel("B")->UIOpen();
    EXPECT_EQ(back->EventCount(), 2u);
    back->RemoveEventPop();
    EXPECT_EQ(back->EventCount(), 1u);
}

TEST_F(BackButtonHandlerTest, ABlockedHandlerIgnoresPressesAndKeepsNone) {
    Panel("A")->UIOpen();
    back->BlockBackButton(true);
    EXPECT_TRUE(back->IsBackButtonBlocking());
    PressBack();
    back->BlockBackButton(false);
    // These ticks would deliver the blocked press if it had been queued. The next press works only
    // 4 ticks after it, so a blocked press does not start the guard either.
    ui.Tick(3);
    EXPECT_TRUE(closed->empty());
    PressBack();
    EXPECT_EQ(*closed, (std::vector<std::string>{"A"}));
}

TEST_F(BackButtonHandlerTest, APopupThatIgnoresTheBackButtonStopsEveryPressUnlessItIsAnExitOrErrorPopup) {
    RegisterPopup("Tutorial", true);
    RegisterPopup("ExitPopup", true);
    Panel("A")->UIOpen();
    Show("Tutorial");
    Advance(0.5f);
    PressBack();
    PressBack();
    EXPECT_TRUE(closed->empty());
    EXPECT_NE(Active(), nullptr);
    EXPECT_EQ(back->EventCount(), 2u) << "the panel's and the popup's registrations stay";

    // An ignoring exit popup with nothing registered: the press closes it.
    TrellFramework::Popup::PopupManager::Instance().ClearAll();
    back->RemoveAllEvents();
    Show("ExitPopup");
    // Showing the popup registered its close action; removing it forces the press to go through
    // the active popup itself. ExitPopup is built just like Tutorial, so the name alone makes the
    // difference.
    back->RemoveAllEvents();
    Advance(0.5f);
    PressBack();
    EXPECT_EQ(Active(), nullptr);
}

TEST_F(BackButtonHandlerTest, AWaitingPopupsPressIsRefusedButItClosesOnceItIsOnScreen) {
    RegisterPopup("PopupA");
    RegisterPopup("PopupB");
    Show("PopupA");
    Advance(0.2f);
    Show("PopupB", true);
    engine::Log::ClearRecent();
    PressBack();  // B registered last, but waits: refused
    EXPECT_TRUE(engine::Log::Contains("Can't close popup! Not latest popup."));
    EXPECT_NE(Active(), nullptr);
    // The next press reaches A, so the refusal must not leave B's action first in line.
    Advance(0.35f);
    PressBack();  // closes A; B comes in
    Advance(0.35f);
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->gameObject().name(), "PopupB");
    PressBack();
    EXPECT_EQ(Active(), nullptr) << "back on screen, B answers the back button again";
}

TEST_F(BackButtonHandlerTest, RemoveAllLogsTheCountAndExecuteAllRunsNewestFirst) {
    for (const char* name : {"A", "B", "C"}) Panel(name)->UIOpen();
    // Runs in one call, with no guard between the actions, while each UIClose takes its own entry
    // out of the list.
    back->ExecuteAll();
    EXPECT_EQ(*closed, (std::vector<std::string>{"C", "B", "A"}));
    for (const char* name : {"D", "E", "F"}) Panel(name)->UIOpen();
    engine::Log::ClearRecent();
    back->RemoveAllEvents();
    // The 3 counts D, E and F, which also shows that ExecuteAll left nothing of A, B and C.
    EXPECT_TRUE(engine::Log::Contains("[BackButtonHandler] RemoveAllEvents 3"));
    EXPECT_EQ(back->EventCount(), 0u);
}

TEST_F(BackButtonHandlerTest, APanelDestroyedWithoutClosingDoesNotSwallowAPress) {
    Panel("A")->UIOpen();
    ProbePanel* b = Panel("B");
    b->UIOpen();
    // B never runs UIClose, so its entry is not removed the usual way. The single press below must
    // still reach A.
    engine::Destroy(&b->gameObject());
    ui.Tick();
    PressBack();
    EXPECT_EQ(*closed, (std::vector<std::string>{"A"}));
}

TEST_F(BackButtonHandlerTest, AnEmptyCloseActionIsRefusedWithAnError) {
    ProbePanel* a = Panel("A");
    engine::Log::ClearRecent();
    a->RegisterCloseButtonEvent({});
    EXPECT_TRUE(engine::Log::Contains("onCloseEvent == null", engine::LogLevel::Error));
    EXPECT_EQ(back->EventCount(), 0u);
}

}  // namespace
