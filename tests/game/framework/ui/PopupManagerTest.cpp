/*
 * Follows popups as they cover, wait for and replace each other. The manager keeps one current
 * popup and a stack that holds both covered popups and ones shown with the wait flag; closing the
 * current one brings back the top of the stack. Changes on screen take time, because an outgoing
 * popup animates first, while the current popup and the stack change at once. The tests therefore
 * check the state right after a call and again after advancing the clock. The dark background
 * fades in and out along with this.
 */
#include "game/framework/ui/PopupManager.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "tests/game/framework/ui/PopupTestSupport.h"

#include <gtest/gtest.h>

using TrellFramework::Popup::PopupLibrary;
using TrellFramework::Popup::PopupManager;
using TrellFramework::Popup::PopupWindow;

namespace {

class PopupManagerTest : public ::testing::Test, protected test::PopupFixture {
protected:
    // Templates are looked up by id when a popup is shown, so they are registered before each test
    // body runs.
    PopupManagerTest() {
        for (const char* id : {"PopupA", "PopupB", "PopupC"}) RegisterPopup(id);
    }
    // Both conditions matter: a popup can be current but not yet shown, and a covered one has its
    // object switched off. Null counts as not on screen.
    static bool OnScreen(PopupWindow* popup) { return popup && popup->IsShown() && popup->gameObject().activeSelf(); }
    float BackgroundAlpha() const { return library->PopupBackground->color().a; }
    // Separate from the alpha, since a finished hide switches the image off as well as fading it.
    bool BackgroundOn() const { return library->PopupBackground->enabled(); }
    PopupManager& manager() { return PopupManager::Instance(); }
};

TEST_F(PopupManagerTest, ACoveredPopupAnimatesOutIsStackedAndComesBackWithTheBackground) {
    PopupWindow* a = Show("PopupA");
    EXPECT_TRUE(OnScreen(a));
    EXPECT_TRUE(manager().AreThereActivePopups);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(BackgroundAlpha(), PopupLibrary::kDarkAlpha);

    PopupWindow* b = Show("PopupB");
    // B is current from the call on, although it becomes visible only when A has animated out.
    EXPECT_EQ(Active(), b);
    ASSERT_EQ(manager().StackCount(), 1u);
    EXPECT_EQ(manager().Stack().back().get(), a);
    EXPECT_FALSE(b->IsShown()) << "B waits for A's out-animation";
    Advance(0.3f);
    EXPECT_TRUE(OnScreen(b));
    EXPECT_FALSE(a->gameObject().activeSelf());

    b->Close();
    EXPECT_EQ(Active(), nullptr) << "the closing popup stops being current at once";
    Advance(0.3f);
    EXPECT_EQ(Active(), a);
    EXPECT_TRUE(OnScreen(a));
    EXPECT_EQ(manager().StackCount(), 0u);
    // The background must stay while another popup comes back; it goes away after the last one
    // closes, as checked at the end.
    EXPECT_TRUE(library->IsBackgroundActive());
    Advance(0.5f);
    EXPECT_FLOAT_EQ(BackgroundAlpha(), PopupLibrary::kDarkAlpha);
    EXPECT_EQ(engine::FindGameObject("PopupCanvas/PopupB"), nullptr) << "a closed popup is destroyed";

    a->Close();
    Advance(0.5f);
    EXPECT_FALSE(manager().AreThereActivePopups);
    EXPECT_FALSE(BackgroundOn());
    EXPECT_EQ(engine::FindGameObject("PopupCanvas/PopupA"), nullptr);
}

TEST_F(PopupManagerTest, AWaitingPopupStaysHiddenUntilTheOneOnScreenCloses) {
    PopupWindow* a = Show("PopupA");
    // Moves A past the frame it was created in, where covering a popup takes a different path.
    Advance(0.2f);
    // With the wait flag the new popup goes on the stack and A stays current, the reverse of a
    // plain show.
    PopupWindow* b = Show("PopupB", true);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Active(), a);
    EXPECT_TRUE(OnScreen(a));
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(manager().StackCount(), 1u);

    a->Close();
    Advance(0.3f);
    EXPECT_EQ(Active(), b);
    EXPECT_TRUE(OnScreen(b));
}

TEST_F(PopupManagerTest, APopupCoveredInTheFrameItWasCreatedIsHiddenAtOnce) {
    PopupWindow* a = Show("PopupA");
    // No tick lies between the two shows, so A has not been on screen yet and is hidden without an
    // animation; B can therefore appear in the same call.
    PopupWindow* b = Show("PopupB");
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_TRUE(OnScreen(b)) << "no out-animation to wait for";
    EXPECT_EQ(manager().Stack().back().get(), a);
}

TEST_F(PopupManagerTest, ClosingAStackedPopupIsRefusedAndChangesNothing) {
    PopupWindow* a = Show("PopupA");
    Advance(0.2f);
    PopupWindow* b = Show("PopupB");
    Advance(0.3f);
    engine::Log::ClearRecent();
    manager().ClosePopup(a);
    EXPECT_TRUE(engine::Log::Contains("Can't close popup! Not latest popup.", engine::LogLevel::Error));
    EXPECT_EQ(Active(), b);
    ASSERT_EQ(manager().StackCount(), 1u);
    EXPECT_EQ(manager().Stack().back().get(), a);
    // Waiting here makes sure the refused close did not start an animation that would take effect
    // later.
    Advance(0.3f);
    EXPECT_TRUE(OnScreen(b));
}

TEST_F(PopupManagerTest, ShowingTheBackgroundDuringItsHideFadesUpFromWhereItIs) {
    library->ShowPopupBackground();
    Advance(0.5f);
    library->HidePopupBackground();
    // Stops 6 ticks into the fade, so the alpha lies strictly between 0 and the full dark value.
    Advance(0.1f);
    const float midway = BackgroundAlpha();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, PopupLibrary::kDarkAlpha);
    library->ShowPopupBackground();
    // Read before any tick: the new fade has to start from the current alpha, otherwise the
    // background would flicker.
    EXPECT_FLOAT_EQ(BackgroundAlpha(), midway) << "the hide stops where it was, no jump to 0";
    ui.Tick();
    EXPECT_GT(BackgroundAlpha(), midway);
    Advance(0.4f);
    EXPECT_FLOAT_EQ(BackgroundAlpha(), PopupLibrary::kDarkAlpha);
    EXPECT_TRUE(BackgroundOn()) << "the killed hide never switches it off";

    library->ShowPopupBackground(true);  // already shown: nothing
    Advance(0.4f);
    EXPECT_FLOAT_EQ(BackgroundAlpha(), PopupLibrary::kDarkAlpha);
}

TEST_F(PopupManagerTest, ClearOperationsDestroyTheStackAndThenEverything) {
    PopupWindow* a = Show("PopupA");
    Show("PopupB", true);
    Show("PopupC", true);
    manager().ClearStackWithoutAnimation();
    // Destroyed objects are looked for after a tick, when the destruction has gone through.
    ui.Tick();
    EXPECT_EQ(manager().StackCount(), 0u);
    EXPECT_EQ(Active(), a);
    // Clearing the stack leaves the current popup alone, so the flag stays true until ClearAll.
    EXPECT_TRUE(manager().AreThereActivePopups);
    EXPECT_EQ(engine::FindGameObject("PopupCanvas/PopupB"), nullptr);

    manager().ClearAll();
    ui.Tick();
    EXPECT_EQ(Active(), nullptr);
    EXPECT_FALSE(manager().AreThereActivePopups);
    EXPECT_EQ(engine::FindGameObject("PopupCanvas/PopupA"), nullptr);
}

TEST_F(PopupManagerTest, ATapOnTheBackgroundClosesThePopupUnlessItIgnoresTheBackButton) {
    RegisterPopup("Stubborn", true);
    PopupWindow* a = Show("PopupA");
    Advance(0.5f);
    TapAt(1030, 1850);  // outside the card
    EXPECT_EQ(Active(), nullptr);
    EXPECT_FALSE(a->IsShown());

    // Lets the first popup finish closing, so that Stubborn is shown on an empty screen.
    Advance(0.5f);
    PopupWindow* stubborn = Show("Stubborn");
    Advance(0.5f);
    // The same point as before, so a different result can only come from ignoreBackButton.
    TapAt(1030, 1850);
    EXPECT_EQ(Active(), stubborn);
}

TEST_F(PopupManagerTest, WithoutALibraryOrWithANonPopupTemplateNothingIsShown) {
    // This template exists but builds no popup component, while NoSuchPopup is not registered; the
    // two fail with different messages.
    engine::ui::UiBuilder::RegisterTemplate("NotAPopup", [](engine::GameObject&) {});
    engine::Log::ClearRecent();
    EXPECT_EQ(manager().ShowPopup("NotAPopup", false), nullptr);
    EXPECT_EQ(manager().ShowPopup("NoSuchPopup", false), nullptr);
    EXPECT_TRUE(engine::Log::Contains("is not a popup", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("No popup template 'NoSuchPopup'", engine::LogLevel::Error));
    // A failed show must leave no trace, or a dark background would stay up with no popup to close
    // it.
    EXPECT_FALSE(manager().AreThereActivePopups);
    EXPECT_FALSE(library->IsBackgroundActive());
}

}  // namespace
