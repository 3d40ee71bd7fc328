// What the canvas draws, read back from the offscreen frame: scroll lists draw only the cells in their
// viewport; a cached panel shows what drawing it directly shows, on every frame and after changes.
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/CachedGroup.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTestDriver.h"
#include "tests/support/UiTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

struct CanvasDrawFixture : ::testing::Test {
    test::UiRuntime rt;
    UiNode canvas = UiBuilder::Canvas("Canvas");
    std::unique_ptr<render::Renderer> renderer = render::Renderer::CreateOffscreen(540, 960);

    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> Draw() {
        render::RenderSystem::RenderFrame(*renderer);
        return renderer->ReadPixels();
    }
};

TEST_F(CanvasDrawFixture, ScrollListDrawsAndHitsOnlyTheCellsInItsViewport) {
    UiNode content = canvas.ScrollView("List");
    content.VerticalLayout(0, {}, true);
    std::vector<GameObject*> rows;
    for (int i = 0; i < 40; ++i) {
        const float shade = static_cast<float>(i % 7) / 7.0f;
        UiNode row = content.Child("Row" + std::to_string(i)).Size(700, 100).Fill(Color{shade, 0.4f, 1 - shade, 1});
        row.Child("Label").Stretch().Text("Row " + std::to_string(i), canvas.style().body).NoHits();
        rows.push_back(row.gameObject());
    }
    rt.Tick();
    auto* scroll = FindGameObject("Canvas/List")->GetComponent<ScrollRect>();
    scroll->SetVerticalNormalizedPosition(0.5f);  // rows above and below the viewport, one cut by each edge
    rt.Tick();

    const auto culled = Draw();
    const int culledCalls = renderer->stats().drawCalls;
    // The same frame with every row outside the viewport switched off by hand.
    const render::RectF view = [&] {
        const Vector2 c = *UiTestDriver::ScreenPointOf(scroll->viewport()->gameObject());
        const Vector2 size = scroll->viewport()->size();
        return render::RectF{c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
    }();
    std::vector<GameObject*> hidden;
    std::optional<Vector2> outsideAt;  // the first row below the viewport, still on the screen
    for (GameObject* row : rows) {
        const Vector2 c = *UiTestDriver::ScreenPointOf(*row);
        if (c.y + 50 <= view.y || c.y - 50 >= view.yMax()) hidden.push_back(row);
        if (c.y - 50 >= view.yMax() && !outsideAt) outsideAt = c;
    }
    ASSERT_GT(hidden.size(), 20u);
    ASSERT_LT(hidden.size(), rows.size() - 4);
    ASSERT_TRUE(outsideAt);
    for (GameObject* row : hidden) row->SetActive(false);
    const auto reference = Draw();
    EXPECT_EQ(culledCalls, renderer->stats().drawCalls);  // nothing was drawn for the rows out of view
    const render::Screenshot::Difference d = render::Screenshot::Compare(culled.get(), reference.get(), 0);
    EXPECT_TRUE(d.sizeMatches);
    EXPECT_EQ(d.pixelsOver, 0);

    // The pointer: a row in view takes the hit; where a scrolled-out row lies nothing of the list does.
    for (GameObject* row : hidden) row->SetActive(true);
    rt.Tick();
    const Vector2 insideAt{view.x + view.w / 2, view.y + view.h / 2};
    GameObject* inside = UiTestDriver::HitAt(insideAt);
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->name().rfind("Row", 0), 0u) << inside->name();
    GameObject* outside = UiTestDriver::HitAt(*outsideAt);
    EXPECT_TRUE(outside == nullptr || outside->name().rfind("Row", 0) != 0) << outside->name();
}

// A panel over a backdrop: a translucent frame, a picture, texts, a half-transparent group with a label.
struct CachedPanelFixture : CanvasDrawFixture {
    UiNode panel;
    Text* title = nullptr;
    Image* icon = nullptr;
    CanvasGroup* faded = nullptr;

    CachedPanelFixture() {
        canvas.Child("Backdrop").Stretch().Fill(Color::FromHex("3B7A57"));
        panel = canvas.Child("Panel").Size(820, 640).Frame(canvas.style().panelFrame, Color{1, 1, 1, 0.92f});
        panel.Add<CachedGroup>();
        title = panel.Child("Title").Top(24).Size(760, 90).Text("Brannoch", canvas.style().title).text();
        icon = panel.Child("Icon").Pos(-220, 0).Size(200, 200).Image("icons/coin").image();
        panel.Child("Body").Pos(160, 40).Size(420, 160).Text("Idle hunter, 1,234 coins", canvas.style().body);
        UiNode group = panel.Child("Faded").Anchor({0.5f, 0}).Pos(0, 120).Size(600, 140).Fill(Color{0.9f, 0.3f, 0.2f, 1});
        group.Child("Label").Stretch().Text("half seen", canvas.style().heading.Aligned(TextAnchor::MiddleCenter));
        faded = group.Add<CanvasGroup>();
        faded->SetAlpha(0.5f);
    }
    CachedGroup& cache() { return *panel.Get<CachedGroup>(); }

    // Draws a frame through the cache and checks it against the same frame drawn directly.
    void ExpectAsDirect(const std::string& when) {
        CachedGroup::DrawAllDirectly(true);
        const auto direct = Draw();
        CachedGroup::DrawAllDirectly(false);
        const auto cached = Draw();
        const render::Screenshot::Difference d = render::Screenshot::Compare(cached.get(), direct.get(), 24);
        EXPECT_TRUE(d.sizeMatches) << when;
        EXPECT_LT(d.fractionOver(), 0.002) << when << ": " << d.pixelsOver << " pixels differ";
        EXPECT_LE(d.maxChannelDelta, 8) << when;
    }
    // Frames until the panel, standing still, is drawn from its textures alone; the runs drawn on the way.
    int Settle() {
        int rasterised = 0;
        for (int i = 0; i < 20 * CachedGroup::kSettleFrames; ++i) {
            rt.Tick();
            Draw();
            const CachedGroup::FrameStats& s = cache().lastFrame();
            rasterised += s.rasterised;
            if (s.fromCache > 0 && s.live == 0 && s.rasterised == 0) break;
        }
        return rasterised;
    }
};

TEST_F(CachedPanelFixture, ShowsWhatDrawingItDirectlyShowsOnEveryFrameAndAfterChanges) {
    rt.Tick();
    ExpectAsDirect("first frame");
    EXPECT_EQ(cache().lastFrame().fromCache, 0);  // nothing has stood still yet
    EXPECT_GT(Settle(), 0);
    ExpectAsDirect("standing still");
    EXPECT_EQ(cache().lastFrame().fromCache, 1);  // one run, the whole panel
    EXPECT_EQ(cache().lastFrame().live, 0);
    EXPECT_EQ(cache().lastFrame().rasterised, 0);
    const auto before = Draw();

    // A text and a colour change inside: those two are drawn live at once, the rest stays cached.
    title->SetText("Brannoch 2");
    icon->SetColor(Color{0.4f, 0.8f, 1.0f, 1});
    rt.Tick();
    ExpectAsDirect("right after a change");
    EXPECT_EQ(cache().lastFrame().live, 2);
    EXPECT_GT(render::Screenshot::Compare(Draw().get(), before.get(), 24).pixelsOver, 500);  // it shows
    EXPECT_GT(Settle(), 0);  // the runs are drawn again with the new text and colour
    ExpectAsDirect("standing still after the change");
    EXPECT_GT(cache().lastFrame().fromCache, 0);

    // The half-transparent group fades further; the whole panel fades.
    faded->SetAlpha(0.25f);
    rt.Tick();
    ExpectAsDirect("group faded");
    Settle();
    ExpectAsDirect("group faded, standing still");
    panel.Add<CanvasGroup>()->SetAlpha(0.6f);
    rt.Tick();
    Settle();
    ExpectAsDirect("whole panel faded, standing still");
    EXPECT_GT(cache().lastFrame().fromCache, 0);

    // A new renderer: the old one's textures were let go with it.
    renderer = render::Renderer::CreateOffscreen(540, 960);
    ExpectAsDirect("new renderer, first frame");
    Settle();
    ExpectAsDirect("new renderer, standing still");
    EXPECT_GT(cache().lastFrame().fromCache, 0);
}

// A window's renderer has no surface of ours to blend into: the cache goes through a texture with straight
// alpha and the renderer's own blending.
TEST_F(CachedPanelFixture, ThroughAWindowsRendererShowsTheSameAsDirectly) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    renderer = render::Renderer::ForWindow(sdl);
    ASSERT_EQ(renderer->surface(), nullptr);
    rt.Tick();
    ExpectAsDirect("first frame");
    Settle();
    ExpectAsDirect("standing still");
    EXPECT_GT(cache().lastFrame().fromCache, 0);
    title->SetText("Changed");
    rt.Tick();
    Settle();
    ExpectAsDirect("standing still after a change");
    EXPECT_GT(cache().lastFrame().fromCache, 0);
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

}  // namespace
