// Widgets through the frame loop: fills, layout, scroll, toggles, slider, input field.
#include "engine/core/FrameDrawing.h"
#include "engine/core/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTestDriver.h"
#include "tests/support/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;
using namespace engine::ui;

namespace {

struct WidgetFixture : ::testing::Test {
    test::UiRuntime rt;
    UiNode canvas = UiBuilder::Canvas("Canvas");
};

// Share of the offscreen frame's pixels that are pure white.
double WhiteShare(render::Renderer& r, const render::RectF& area) {
    // Reads back the last frame rendered into r, so RenderFrame has to run first. The area is in
    // canvas units and must lie inside the frame, since the loops don't clamp it.
    auto frame = r.ReadPixels();
    long white = 0, total = 0;
    // A 540x960 frame for a 1080x1920 canvas gives a scale of 0.5, so the area {340, 760, 400,
    // 400} becomes pixels 170 to 369 across and 380 to 579 down.
    const float s = r.pixelScale();
    for (int y = int(area.y * s); y < int(area.yMax() * s); ++y)
        for (int x = int(area.x * s); x < int(area.xMax() * s); ++x) {
            // The pitch is in bytes and may include padding, so rows are stepped by it and not by
            // width times 4.
            const auto* p = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch + x * 4;
            ++total;
            if (p[0] > 250 && p[1] > 250 && p[2] > 250) ++white;
        }
    return total ? double(white) / total : 0.0;
}

TEST_F(WidgetFixture, FillAmountsClampAndDrawTheirShare) {
    UiNode bar = canvas.Child("Bar").Size(400, 400).Fill(Color::white());
    Image* image = bar.image();
    image->SetType(Image::Type::Filled);
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        double share;
    };
    // In every case the white share equals the fill amount. For the radial fills that holds
    // because of the chosen angles: 0.125 is a 45 degree wedge from the top middle to a corner, a
    // triangle of 200 * 200 / 2 = 20000 out of 160000 square units. At an angle such as 36 degrees
    // the share of a square would differ from the amount.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, Image::Left, 0.25f, 0.25},  {Image::FillMethod::Horizontal, Image::Right, 0.6f, 0.6},
        {Image::FillMethod::Vertical, Image::Bottom, 0.4f, 0.4},    {Image::FillMethod::Radial360, Image::RadialTop, 0.5f, 0.5},
        {Image::FillMethod::Radial360, Image::RadialTop, 0.125f, 0.125}, {Image::FillMethod::Horizontal, Image::Left, 0.0f, 0.0},
        {Image::FillMethod::Horizontal, Image::Left, 1.0f, 1.0},
    };
    auto renderer = render::Renderer::CreateOffscreen(540, 960);
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        render::RenderSystem::RenderFrame(*renderer);
        EXPECT_NEAR(WhiteShare(*renderer, {340, 760, 400, 400}), c.share, 0.02) << int(c.method) << " " << c.amount;
    }
    // Where the fill is: the left quarter of a horizontal fill, and which points still take hits.
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->SetFillOrigin(Image::Left);
    image->SetFillAmount(0.25f);
    render::RenderSystem::RenderFrame(*renderer);
    // The filled quarter spans x 340 to 440; the sampled area stays 2 units inside it to keep edge
    // pixels out.
    EXPECT_GT(WhiteShare(*renderer, {342, 762, 96, 396}), 0.99);
    // Points are relative to the image's centre, so the filled part is x -200 to -100: -150 hits
    // and 100 does not.
    EXPECT_TRUE(image->IsRaycastLocationValid({-150, 0}));
    EXPECT_FALSE(image->IsRaycastLocationValid({100, 0}));

    // Values outside 0 to 1 go to the nearer end. NaN compares false with both ends, so std::clamp
    // would let it through; the setter has to turn it into 0.
    for (auto [in, out] : {std::pair{-0.5f, 0.0f}, {1.7f, 1.0f}, {0.3f, 0.3f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        image->SetFillAmount(in);
        EXPECT_FLOAT_EQ(image->fillAmount(), out);
    }
}

TEST_F(WidgetFixture, AButtonSwitchedOffWhileFramesGoUndrawnShowsItInTheNextDrawnFrame) {
    UiNode node = canvas.Child("Button").Size(400, 400).Fill(Color::white());
    auto* button = node.gameObject()->AddComponent<Button>();
    auto renderer = render::Renderer::CreateOffscreen(540, 960);
    rt.Tick();
    render::RenderSystem::RenderFrame(*renderer);
    EXPECT_GT(WhiteShare(*renderer, {340, 760, 400, 400}), 0.99);
    FrameDrawing::SetDrawn(false);
    button->SetInteractable(false);
    // Three frames pass with drawing off. The colour change must not get lost in them: the next
    // rendered frame has to show the disabled tint over the whole button, not the old white.
    rt.Tick(3);
    render::RenderSystem::RenderFrame(*renderer);
    EXPECT_LT(WhiteShare(*renderer, {340, 760, 400, 400}), 0.01);  // the disabled tint
    button->SetInteractable(true);
    rt.Tick();
    render::RenderSystem::RenderFrame(*renderer);
    EXPECT_GT(WhiteShare(*renderer, {340, 760, 400, 400}), 0.99);
}

// No Tick runs in this test: sizes and positions have to be up to date as soon as a setter
// returns.
TEST_F(WidgetFixture, RectTransformAnchorsFollowTheParentAndLocalPositionStaysInStep) {
    UiNode panel = canvas.Child("Panel").Size(800, 600);
    UiNode corner = panel.Child("Corner").Anchor({1, 1}).Pos(-10, -20).Size(100, 50);
    // The first and third insets cut the width, 800 - 10 - 30 = 760, and the second and fourth the
    // height, 600 - 20 - 40 = 540.
    UiNode fill = panel.Child("Fill").Stretch(10, 20, 30, 40);
    EXPECT_EQ(corner.rect().localPosition().xy(), Vector2(400 - 10, 300 - 20));  // its pivot is its top-right corner
    EXPECT_EQ(fill.rect().size(), Vector2(760, 540));
    panel.Size(1000, 400);  // the parent's resize moves and stretches the children
    EXPECT_EQ(corner.rect().localPosition().xy(), Vector2(500 - 10, 200 - 20));
    EXPECT_EQ(fill.rect().size(), Vector2(960, 340));
    corner.rect().SetLocalPosition({0, 0, 0});  // game code moving it directly
    // The top-right anchor point is now (500, 200) from the panel's centre, so local (0, 0) is
    // anchored (-500, -200).
    EXPECT_EQ(corner.rect().anchoredPosition(), Vector2(-500, -200));
    // A template instance keeps its anchored placement under its new parent.
    UiNode other = canvas.Child("Other").Anchor({0, 0}).Size(200, 200);
    // Passing false keeps the anchored position (-500, -200). The new parent's pivot is its
    // bottom-left corner, so its top-right anchor point lies at (200, 200) and the local position
    // becomes (-300, 0).
    corner.rect().SetParent(&other.rect(), false);
    EXPECT_EQ(corner.rect().localPosition().xy(), Vector2(200 - 500, 200 - 200));
}

TEST_F(WidgetFixture, LayoutGroupsPlaceChildrenAndFitTheirContent) {
    UiNode list = canvas.Child("List").Anchor({0.5f, 1}).Size(600, 100).VerticalLayout(10, {20, 20, 30, 30}, true);
    for (int i = 0; i < 3; ++i) list.Child("Row" + std::to_string(i)).Size(200, 100);
    UiNode hidden = list.Child("Hidden").Size(200, 100);
    // Inactive children take no space: if counted, this fourth row would make the list 490 high
    // instead of 380.
    hidden.gameObject()->SetActive(false);
    UiNode grid = canvas.Child("Grid").Size(500, 100).Grid({100, 100}, {20, 20}, 3, true);
    for (int i = 0; i < 7; ++i) grid.Child("Cell" + std::to_string(i));
    rt.Tick();
    EXPECT_FLOAT_EQ(list.rect().size().y, 30 + 3 * 100 + 2 * 10 + 30);
    // Rows stack from the top, centred across.
    auto rowTop = [&](int i) {
        RectTransform& r = *RectTransform::Of(list.rect().Find("Row" + std::to_string(i))->gameObject());
        // Adding rect().yMax() gives the top edge whatever the row's pivot is. Each row starts 110
        // below the one before, 100 high plus 10 spacing, so Row2 is 220 below Row0.
        return r.localPosition().y + r.rect().yMax();
    };
    EXPECT_FLOAT_EQ(rowTop(0), list.rect().rect().yMax() - 30);
    EXPECT_FLOAT_EQ(rowTop(2), list.rect().rect().yMax() - 30 - 220);
    EXPECT_FLOAT_EQ(RectTransform::Of(list.rect().Find("Row1")->gameObject())->localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(grid.rect().size().y, 3 * 100 + 2 * 20);
    RectTransform& cell4 = *RectTransform::Of(grid.rect().Find("Cell4")->gameObject());
    EXPECT_FLOAT_EQ(cell4.localPosition().x, 0.0f);  // second row, middle column
}

TEST_F(WidgetFixture, ScrollViewScrollsByWheelAndDragWithInertiaAndStopsAtItsEnds) {
    UiNode content = canvas.ScrollView("List");
    content.VerticalLayout(0, {}, true);
    for (int i = 0; i < 20; ++i) content.Child("Row" + std::to_string(i)).Size(700, 100).Fill(Color::white());
    rt.Tick();
    auto* scroll = FindGameObject("Canvas/List")->GetComponent<ScrollRect>();
    const float maxY = content.rect().size().y - scroll->viewport()->size().y;
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // starts at the top

    // One wheel step moves the content 60 units, so two steps give 120. The 50 steps back would be
    // 3000 units and end at the limit, 0.
    UiTestDriver::Scroll("Canvas/List", -2);  // wheel towards the user: further down the list
    rt.Tick();
    EXPECT_FLOAT_EQ(content.rect().anchoredPosition().y, 120.0f);
    UiTestDriver::Scroll("Canvas/List", 50);  // far past the top: stops there
    rt.Tick();
    EXPECT_FLOAT_EQ(content.rect().anchoredPosition().y, 0.0f);

    // A fast flick keeps moving after the release, slows down, and never leaves the content's range.
    const Vector2 at = *UiTestDriver::ScreenPointOf("Canvas/List");
    Input::PushPointer({PointerPhase::Down, at, 1, 0});
    rt.Tick();
    // Each move gets its own Tick, which spreads the 240 units over four frames and gives the list
    // a speed to carry on with after the release. Screen y falls as the finger goes up, so the
    // content's anchored y grows.
    for (int i = 1; i <= 4; ++i) {
        Input::PushPointer({PointerPhase::Move, at - Vector2{0, 60.0f * i}, 1, 0});
        rt.Tick();
    }
    Input::PushPointer({PointerPhase::Up, at - Vector2{0, 240}, 1, 0});
    rt.Tick();
    const float released = content.rect().anchoredPosition().y;
    rt.Tick(10);
    EXPECT_GT(content.rect().anchoredPosition().y, released + 50);
    rt.Tick(600);
    EXPECT_EQ(scroll->velocity(), Vector2{});
    EXPECT_GE(content.rect().anchoredPosition().y, 0.0f);
    EXPECT_LE(content.rect().anchoredPosition().y, maxY + 0.5f);

    // Pulled past the top, it springs back.
    scroll->StopMovement();
    // Setting the position directly is not clamped, so the list really starts 150 units out of
    // range.
    content.rect().SetAnchoredPosition({0, -150});
    rt.Tick(120);
    EXPECT_NEAR(content.rect().anchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(WidgetFixture, ToggleGroupKeepsOneOnAndReportsChanges) {
    auto* group = canvas.Add<ToggleGroup>();
    UiNode column = canvas.Child("Column").Size(500, 400).VerticalLayout(10);
    std::vector<std::string> changes;
    for (const char* name : {"A", "B", "C"}) {
        Toggle* t = column.Toggle(name, name, std::string(name) == "A", group).Get<Toggle>();
        // Added after the toggle is built, so A starting switched on leaves no entry. The lambda
        // copies the name pointer, which stays valid after the loop because it points to a string
        // literal.
        t->onValueChanged.AddListener([&changes, name](bool on) { changes.push_back(std::string(name) + (on ? "+" : "-")); });
    }
    rt.Tick();
    UiTestDriver::Click("Canvas/Column/B");
    rt.Tick();
    EXPECT_EQ(changes, (std::vector<std::string>{"A-", "B+"}));
    UiTestDriver::Click("Canvas/Column/B");  // the last one on stays on
    rt.Tick();
    EXPECT_TRUE(FindGameObject("Canvas/Column/B")->GetComponent<Toggle>()->isOn());
    EXPECT_EQ(group->ActiveToggle()->gameObject().name(), "B");
    EXPECT_FALSE(FindGameObject("Canvas/Column/A/Box/Check")->GetComponent<Image>()->enabled());
}

TEST_F(WidgetFixture, SliderFollowsThePointerAndClampsWholeNumbers) {
    UiNode s = canvas.Slider("Volume", 0, 10, 2);
    Slider* slider = s.Get<Slider>();
    slider->SetWholeNumbers(true);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    rt.Tick();
    // The handle area is inset 30 on each side of the 600-wide slider: 540 units for 0..10.
    const Vector2 centre = *UiTestDriver::ScreenPointOf("Canvas/Volume");
    // 270 * 0.52 is 140.4 right of the centre, so (270 + 140.4) / 540 = 0.76 of the range, or 7.6,
    // which rounds to 8.
    Input::PushPointer({PointerPhase::Down, centre + Vector2{270 * 0.52f, 0}, 1, 0});
    // This is 130 units past the end of the handle area, so the value stops at 10; the release at
    // the same point reports no further change.
    Input::PushPointer({PointerPhase::Move, centre + Vector2{400, 0}, 1, 0});
    Input::PushPointer({PointerPhase::Up, centre + Vector2{400, 0}, 1, 0});
    rt.Tick();
    EXPECT_EQ(seen, (std::vector<float>{8, 10}));
    slider->SetValue(-3);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_FLOAT_EQ(RectTransform::Of(*FindGameObject("Canvas/Volume/Fill Area/Fill"))->anchorMax().x, 0.0f);
}

TEST_F(WidgetFixture, InputFieldTakesTypedTextWhileFocused) {
    UiNode field = canvas.InputField("Command", "type here");
    InputField* input = field.Get<InputField>();
    input->SetCharacterLimit(6);
    std::string ended;
    input->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
    rt.Tick();
    // Text typed without focus has to be dropped and not kept for later: what is typed after the
    // click starts from an empty field.
    Input::PushText("ignored");  // not focused yet
    rt.Tick();
    EXPECT_EQ(input->text(), "");
    UiTestDriver::Click("Canvas/Command");
    rt.Tick();
    EXPECT_TRUE(input->isFocused());
    Input::PushText("골드99x");
    // The text and the key arrive in the same frame, and the text has to go in first for Backspace
    // to remove the x.
    Input::PushEditKey(EditKey::Backspace);
    rt.Tick();
    EXPECT_EQ(input->text(), "골드99");
    // The limit counts characters, not UTF-8 bytes: 골드99 is four, so two of the four sevens fit,
    // though the result is 10 bytes long.
    Input::PushText("7777");
    Input::PushEditKey(EditKey::Return);
    rt.Tick();
    EXPECT_EQ(input->text(), "골드9977");  // six characters at most
    EXPECT_EQ(ended, "골드9977");
    EXPECT_FALSE(input->isFocused());
}

}  // namespace
