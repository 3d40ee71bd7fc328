// A scroll list drawn from its picture while it moves shows what drawing its cells shows: on every frame of
// the motion, at positions between pixels, on its own and inside a cached panel, through the offscreen
// surface and a window's renderer, and at once when a cell changes, goes or comes into view.
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/CachedGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollPicture.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "tests/support/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

using Frame = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

struct Setup {
    bool insideCachedPanel;
    bool windowRenderer;
};

class ScrollPictureTest : public ::testing::TestWithParam<Setup> {
protected:
    test::UiRuntime rt;
    UiNode canvas = UiBuilder::Canvas("Canvas");
    SDL_Surface* windowSurface = nullptr;
    SDL_Renderer* window = nullptr;
    std::unique_ptr<render::Renderer> renderer;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Text*> labels;
    std::vector<GameObject*> rows;

    void SetUp() override {
        if (GetParam().windowRenderer) {
            windowSurface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
            window = SDL_CreateSoftwareRenderer(windowSurface);
            ASSERT_NE(window, nullptr);
            renderer = render::Renderer::ForWindow(window);
        } else {
            renderer = render::Renderer::CreateOffscreen(540, 960);
        }
        canvas.Child("Backdrop").Stretch().Fill(Color::FromHex("3B7A57"));
        UiNode panel = canvas.Child("Panel").Size(900, 1400).Frame(canvas.style().panelFrame, Color{1, 1, 1, 0.92f});
        if (GetParam().insideCachedPanel) panel.Add<CachedGroup>();
        UiNode list = panel.ScrollView("List");
        list.VerticalLayout(8, {}, true);
        for (int i = 0; i < 60; ++i) {
            // Translucent frames over the panel, a picture and a text: what blends must blend the same.
            UiNode row = list.Child("Row" + std::to_string(i)).Size(700, 131).Frame(canvas.style().wellFrame, Color{1, 1, 1, 0.85f});
            row.Child("Icon").Anchor({0, 0.5f}).Pos(70, 0).Size(97, 97).Image("icons/coin");
            labels.push_back(row.Child("Label").Pos(60, 0).Size(500, 90).Text("Sword " + std::to_string(i), canvas.style().body).text());
            rows.push_back(row.gameObject());
        }
        GameObject* root = &list.gameObject()->transform().parent()->parent()->gameObject();
        RectTransform::Of(*root)->SetSizeDelta({760, 1100});
        scroll = root->GetComponent<ScrollRect>();
        content = RectTransform::Of(*list.gameObject());
        rt.Tick();
        Draw();
    }
    void TearDown() override {
        renderer.reset();
        if (window) SDL_DestroyRenderer(window);
        if (windowSurface) SDL_FreeSurface(windowSurface);
    }
    Frame Draw() {
        render::RenderSystem::RenderFrame(*renderer);
        return renderer->ReadPixels();
    }
    // Scrolls by `dy` UI units (a shade off whole pixels), plays the frame and checks it both ways.
    void Step(float dy, const std::string& when) {
        const Vector2 p = content->anchoredPosition();
        content->SetAnchoredPosition({p.x, p.y + dy});
        rt.Tick();
        ExpectAsDirect(when);
    }
    void ExpectAsDirect(const std::string& when) {
        CachedGroup::DrawAllDirectly(true);
        const Frame direct = Draw();
        CachedGroup::DrawAllDirectly(false);
        const Frame pictured = Draw();
        const render::Screenshot::Difference d = render::Screenshot::Compare(pictured.get(), direct.get(), 24);
        EXPECT_TRUE(d.sizeMatches) << when;
        EXPECT_LT(d.fractionOver(), 0.002) << when << ": " << d.pixelsOver << " pixels differ";
    }
    const ScrollPicture::FrameStats& Stats() const { return scroll->picture()->lastFrame(); }
};

TEST_P(ScrollPictureTest, ShowsWhatDrawingTheCellsShowsWhileMovingAndAfterChanges) {
    int used = 0, rebuilt = 0;
    for (int i = 0; i < 30; ++i) {
        Step(23.37f, "scrolling, frame " + std::to_string(i));
        used += Stats().used ? 1 : 0;
        rebuilt += Stats().rebuilt ? 1 : 0;
    }
    EXPECT_GE(used, 28);  // the first frame of the motion is drawn as usual
    EXPECT_GE(rebuilt, 1);
    EXPECT_LE(rebuilt, 3);  // made again only as new rows come within reach

    // A count changes in a row in view while the list moves: it shows on that very frame.
    const Frame before = Draw();
    labels[8]->SetText("Sword 8 ×99");
    Step(0.5f, "a row's text changed");
    EXPECT_TRUE(Stats().rebuilt);
    EXPECT_GT(render::Screenshot::Compare(Draw().get(), before.get(), 24).pixelsOver, 100);

    // A row in view is discarded: those below it move up.
    rows[9]->SetActive(false);
    Step(-3.21f, "a row taken out");
    EXPECT_TRUE(Stats().used);
    engine::Destroy(rows[10]);
    Step(1.7f, "a row destroyed");
    Step(1.7f, "after a row was destroyed");

    // Flung far: the rows beyond the picture come into view.
    Step(4100.4f, "flung far down");
    EXPECT_TRUE(Stats().rebuilt);
    Step(-4850.9f, "flung back up");

    // Sprung back from past its end, then standing still, the rows are drawn as usual again (the panel's
    // cache takes them).
    for (int i = 0; i < 120; ++i) {
        rt.Tick();
        Draw();
    }
    EXPECT_FALSE(Stats().used);
    ExpectAsDirect("standing still");
}

INSTANTIATE_TEST_SUITE_P(Drawn, ScrollPictureTest,
                         ::testing::Values(Setup{false, false}, Setup{true, false}, Setup{false, true}, Setup{true, true}),
                         [](const ::testing::TestParamInfo<Setup>& param) {
                             return std::string(param.param.insideCachedPanel ? "InCachedPanel" : "Plain") +
                                    (param.param.windowRenderer ? "Window" : "Offscreen");
                         });

}  // namespace
