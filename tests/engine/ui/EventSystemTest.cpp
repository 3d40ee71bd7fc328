// Pointer routing through the real frame loop: hit-testing order and the event sequences widgets rely on.
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTestDriver.h"
#include "tests/support/UiProbe.h"
#include "tests/support/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

// Fields are built in declaration order, so the runtime exists before the canvas is made and is
// destroyed after it. GoogleTest makes a new fixture for each test, so the log starts empty each
// time.
struct EventFixture : ::testing::Test {
    test::UiRuntime rt;
    UiNode canvas = UiBuilder::Canvas("Canvas");
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();

    // Each box gets a probe that writes to the shared log, so events from several boxes form one
    // sequence. Entries begin with the box's name, so the boxes of a test need different names.
    UiNode Box(UiNode parent, const std::string& name, float x, float y, float w = 200, float h = 200) {
        UiNode n = parent.Child(name).Pos(x, y).Size(w, h).Fill(Color::white());
        n.Add<test::UiProbe>(log);
        return n;
    }
    // Canvas centre (0, 0) is the screen point (540, 960).
    static Vector2 Screen(float x, float y) { return {540 + x, 960 - y}; }
    // The event waits in Input until rt.Tick() runs a frame; several pushes before one Tick are
    // handled in order within that frame.
    void Push(PointerPhase phase, Vector2 at) { Input::PushPointer({phase, at, 1, 0.0f}); }
};

TEST_F(EventFixture, HitTestingPicksTheTopMostTargetAndHonoursPassThroughAndClipping) {
    Box(canvas, "Below", 0, 0, 400, 400);
    UiNode above = Box(canvas, "Above", 0, 0, 200, 200);
    UiNode ghost = Box(canvas, "Ghost", 150, 0, 100, 100);
    ghost.image()->SetRaycastTarget(false);
    UiNode faded = Box(canvas, "Faded", -150, 0, 100, 100);
    faded.Group(0.5f).Get<CanvasGroup>()->SetBlocksRaycasts(false);
    UiNode clip = canvas.Child("Clip").Pos(0, 500).Size(100, 100).Mask();
    // The mask spans x -50 to 50 and this child 0 to 200, so just the strip from 0 to 50 can be
    // hit.
    Box(clip, "Clipped", 100, 0, 200, 100);
    rt.Tick();

    struct Case {
        Vector2 at;
        const char* expected;
    };
    const Case cases[] = {
        {Screen(0, 0), "Above"},        // later sibling on top
        {Screen(150, 150), "Below"},    // outside the top box
        {Screen(170, 0), "Below"},      // the ghost takes no hits
        {Screen(-170, 0), "Below"},     // a group that lets the pointer through
        {Screen(25, 500), "Clipped"},   // inside the mask
        {Screen(150, 500), nullptr},    // the clipped part of the child
        {Screen(500, -900), nullptr},   // nothing there
    };
    for (const Case& c : cases) {
        GameObject* hit = UiTestDriver::HitAt(c.at);
        // A miss is compared as the word "null", because building a std::string from a null
        // pointer is undefined.
        EXPECT_EQ(hit ? hit->name() : std::string("null"), c.expected ? c.expected : "null") << c.at.x << "," << c.at.y;
    }
    // No Tick runs between this switch and the next hit test, so deactivating has to take effect
    // at once.
    above.gameObject()->SetActive(false);
    EXPECT_EQ(UiTestDriver::HitAt(Screen(0, 0))->name(), "Below");
}

TEST_F(EventFixture, ClickIsDownUpClickAndGoesToTheHandlerAboveTheHitGraphic) {
    UiNode parent = Box(canvas, "Parent", 0, 0, 300, 300);
    parent.Child("Icon").Size(100, 100).Fill(Color::white());  // no handler: events go up to Parent
    ASSERT_TRUE(UiTestDriver::Click("Canvas/Parent/Icon"));
    rt.Tick();
    EXPECT_EQ(*log, (std::vector<std::string>{"Parent:Down", "Parent:Up", "Parent:Click"}));
}

TEST_F(EventFixture, ReleasingElsewhereIsNoClick) {
    Box(canvas, "A", -300, 0);
    Box(canvas, "B", 300, 0);
    rt.Tick();
    // A covers x -400 to -200 and B 200 to 400. The up event goes to A, which took the press, and
    // B hears nothing even though the pointer is over it.
    Push(PointerPhase::Down, Screen(-300, 0));
    Push(PointerPhase::Up, Screen(300, 0));
    rt.Tick();
    EXPECT_EQ(*log, (std::vector<std::string>{"A:Down", "A:Up"}));
}

TEST_F(EventFixture, DragThenDropReachesTheSlotBeforeTheDragEnds) {
    UiNode icon = Box(canvas, "Icon", -300, 0, 150, 150);
    Box(canvas, "Slot", 300, 0, 150, 150);
    // While dragged the icon lets the pointer through, as the skills tab's icon does.
    icon.Group(1.0f);
    rt.Tick();
    Push(PointerPhase::Down, Screen(-300, 0));
    // Twenty units is past the drag threshold, so the drag begins here. This part needs its own
    // Tick: the press has to hit the icon before its group stops blocking the pointer.
    Push(PointerPhase::Move, Screen(-280, 0));
    rt.Tick();
    icon.Get<CanvasGroup>()->SetBlocksRaycasts(false);
    icon.rect().SetAnchoredPosition({300, 0});  // dragged over the slot
    // Six moves, from -200 to 300, share one frame with the release. The expected log holds a
    // single Icon:Drag although seven moves are pushed in all.
    for (float x = -200; x <= 300; x += 100) Push(PointerPhase::Move, Screen(x, 0));
    Push(PointerPhase::Up, Screen(300, 0));
    rt.Tick();
    // The release ends the press first, then the slot hears the drop, then the icon the drag end.
    EXPECT_EQ(*log, (std::vector<std::string>{"Icon:Down", "Icon:BeginDrag", "Icon:Drag", "Icon:Up", "Slot:Drop(Icon)",
                                              "Icon:EndDrag"}));
}

TEST_F(EventFixture, SmallMovesStayAClickAndDropWithoutDragIsNotSent) {
    Box(canvas, "Icon", 0, 0, 200, 200);
    rt.Tick();
    Push(PointerPhase::Down, Screen(0, 0));
    // The move is about 7 units long, against 20 in the drag test above.
    Push(PointerPhase::Move, Screen(5, 5));  // under the drag threshold
    Push(PointerPhase::Up, Screen(5, 5));
    rt.Tick();
    EXPECT_EQ(*log, (std::vector<std::string>{"Icon:Down", "Icon:Up", "Icon:Click"}));
}

TEST_F(EventFixture, ButtonPressReleaseClickAndInteractableSwitches) {
    int clicks = 0, presses = 0, releases = 0;
    UiNode b = canvas.Child("Button").Size(300, 150).Button(UiStyle::Default().primary, "Go", [&] { ++clicks; });
    b.button()->onPress.AddListener([&] { ++presses; });
    b.button()->onRelease.AddListener([&] { ++releases; });
    rt.Tick();
    UiTestDriver::Press("Canvas/Button");
    rt.Tick();
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(b.button()->isPressed());
    UiTestDriver::Release("Canvas/Button");
    rt.Tick();
    EXPECT_EQ((std::tuple{presses, releases, clicks}), (std::tuple{1, 1, 1}));
    EXPECT_FALSE(b.button()->isPressed());

    b.button()->SetInteractable(false);
    UiTestDriver::Click("Canvas/Button");
    rt.Tick();
    EXPECT_EQ(clicks, 1);
    // The button's own switch goes back on first, so the next click can be stopped by the group
    // alone. The final count of 2 needs both switches on.
    b.button()->SetInteractable(true);
    b.Group(1.0f).Get<CanvasGroup>()->SetInteractable(false);  // a group above switches it off too
    UiTestDriver::Click("Canvas/Button");
    rt.Tick();
    EXPECT_EQ(clicks, 1);
    b.Get<CanvasGroup>()->SetInteractable(true);
    UiTestDriver::Click("Canvas/Button");
    rt.Tick();
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventFixture, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    int later = 0;
    UiNode b = canvas.Child("Button").Size(300, 150).Button(UiStyle::Default().primary, "Go");
    // The throwing listener is added first, so the second one runs only if the error is caught per
    // listener and not around the whole loop.
    b.button()->onClick.AddListener([] { throw std::runtime_error("boom"); });
    b.button()->onClick.AddListener([&] { ++later; });
    rt.Tick();
    UiTestDriver::Click("Canvas/Button");
    rt.Tick();
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(Log::Contains("boom", LogLevel::Error));
}

TEST_F(EventFixture, DraggingAListReleasesTheButtonUnderTheFingerWithoutAClick) {
    // ScrollView returns the content node and not the list itself, hence the Viewport/Content part
    // in the row paths below.
    UiNode content = canvas.ScrollView("List");
    content.VerticalLayout(10, {}, true);
    int clicks = 0;
    for (int i = 0; i < 10; ++i)
        content.Child("Row" + std::to_string(i)).Size(700, 150).Button(UiStyle::Default().secondary, "Row", [&] { ++clicks; });
    rt.Tick();
    const float before = content.rect().anchoredPosition().y;
    // Screen y grows downwards, so -200 moves the finger up; canvas y grows upwards, so the
    // content's anchored y rises by 200.
    ASSERT_TRUE(UiTestDriver::DragBy("Canvas/List/Viewport/Content/Row1", {0, -200}));
    rt.Tick();
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content.rect().anchoredPosition().y - before, 200.0f, 1.0f);  // the finger moved it up
    auto* row = FindGameObject("Canvas/List/Viewport/Content/Row1")->GetComponent<Button>();
    EXPECT_FALSE(row->isPressed());
}

TEST_F(EventFixture, TheDriverRefusesCoveredAndMissingWidgets) {
    canvas.Child("Button").Size(300, 150).Button(UiStyle::Default().primary, "Go");
    canvas.Child("Cover").Size(400, 400).Fill(Color::black());
    rt.Tick();
    EXPECT_FALSE(UiTestDriver::IsClickable("Canvas/Button"));
    EXPECT_FALSE(UiTestDriver::Click("Canvas/Button"));
    EXPECT_FALSE(UiTestDriver::Click("Canvas/Nothing"));
    // Checked without a Tick in between, so an event queued by a refused click would still be in
    // the list.
    EXPECT_TRUE(Input::PointerEvents().empty());
}

}  // namespace
