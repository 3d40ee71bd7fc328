// The battle screen and an open tab drawn with their still parts from textures show what drawing everything
// directly shows, while they stand still and right after something in them changes.
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/CachedGroup.h"
#include "engine/ui/Text.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "tests/game/DrawnAsDirect.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::render::Renderer;
using engine::render::RenderSystem;
using engine::render::Screenshot;
using engine::ui::CachedGroup;
using test::Frame;

const std::string Cells = "Canvas/Tabs/Upgrade/Body/List/Viewport/Content/";

struct CachedHud : ::testing::Test {
    GameHarness h;
    std::unique_ptr<Renderer> renderer;

    void SetUp() override {
        ASSERT_TRUE(h.Boot());
        h.Advance(2.0);
        renderer = Renderer::CreateOffscreen(540, 960);
    }
    Frame Draw() { return test::DrawFrame(*renderer); }
    // Plays and draws frames, as the app does, until the caches have had time to settle.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            h.Frame();
            RenderSystem::RenderFrame(*renderer);
        }
    }
    void ExpectAsDirect(const std::string& when) { test::ExpectDrawnAsDirect(*renderer, when); }
    const CachedGroup::FrameStats& StatsOf(const std::string& path) {
        return h.Find(path)->GetComponent<CachedGroup>()->lastFrame();
    }
};

TEST_F(CachedHud, BattleScreenAndAnOpenTabShowWhatDrawingThemDirectlyShows) {
    Play(3 * CachedGroup::kSettleFrames);
    ExpectAsDirect("battle");
    EXPECT_GT(StatsOf("Canvas/BotMenu").fromCache, 0);
    EXPECT_GT(StatsOf("Canvas/TopBar").fromCache, 0);

    ASSERT_TRUE(h.Click("Canvas/BotMenu/Upgrade"));
    ExpectAsDirect("tab just opened");
    Play(3 * CachedGroup::kSettleFrames);
    ExpectAsDirect("tab open and still");
    EXPECT_GT(StatsOf("Canvas/Tabs/Upgrade").fromCache, 0);
    const Frame before = Draw();

    // Coins arrive and one level is bought: the prices, the level and the coin counter change on screen.
    DataManager::Instance()->UserData()->SetCoin(5000);
    Play(70);  // the tab looks at the purse about once a second
    ASSERT_TRUE(h.Click(Cells + "Power/Buy/Button"));
    RenderSystem::RenderFrame(*renderer);
    ExpectAsDirect("right after buying");
    EXPECT_EQ(h.Find(Cells + "Power/Level")->GetComponent<engine::ui::Text>()->text(), "Lv. 2 Attack");
    EXPECT_GT(Screenshot::Compare(Draw().get(), before.get(), 24).pixelsOver, 200);
    Play(3 * CachedGroup::kSettleFrames);
    ExpectAsDirect("tab still again");

    // The settings popup over it all, fading in, then left open.
    ASSERT_TRUE(h.Click("Canvas/TopBar/Settings"));
    Play(10);
    ExpectAsDirect("settings fading in");
    Play(3 * CachedGroup::kSettleFrames);
    ExpectAsDirect("settings open and still");
    engine::GameObject* card = nullptr;
    for (CachedGroup* g : h.runtime().FindObjectsOfType<CachedGroup>())
        if (g->gameObject().name() == "Card" && g->gameObject().activeInHierarchy()) card = &g->gameObject();
    ASSERT_NE(card, nullptr);
    EXPECT_GT(card->GetComponent<CachedGroup>()->lastFrame().fromCache, 0);
}

// The short cuts under the HUD's bands (the world and the clear left out under their opaque parts, the solid
// parts of their textures copied, the bare ones skipped) change no pixel of the frame: the battle drawn with
// them and without, each over a canvas left full of a colour that must not show anywhere. Both ways the
// bands go out: blended straight onto the offscreen surface, and as textures through a window's renderer.
TEST_F(CachedHud, TheWorldLeftOutUnderTheBandsChangesNoPixel) {
    SDL_Surface* windowPixels = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(windowPixels, nullptr);
    SDL_Renderer* windowRenderer = SDL_CreateSoftwareRenderer(windowPixels);
    ASSERT_NE(windowRenderer, nullptr);
    struct Way {
        const char* name;
        std::unique_ptr<Renderer> renderer;
        SDL_Surface* pixels;
    };
    Way ways[2] = {{"offscreen", std::move(renderer), nullptr}, {"window", Renderer::ForWindow(windowRenderer), windowPixels}};
    ways[0].pixels = ways[0].renderer->surface();
    for (Way& way : ways) {
        SCOPED_TRACE(way.name);
        Renderer& r = *way.renderer;
        // Pictures go up to each renderer anew, so the bands settle again on the second.
        for (int i = 0; i < 3 * CachedGroup::kSettleFrames || (StatsOf("Canvas/BotMenu").fromCache == 0 && i < 600); ++i) {
            h.Frame();
            RenderSystem::RenderFrame(r);
        }
        auto drawOver = [&](Uint32 stale) {
            SDL_FillRect(way.pixels, nullptr, stale);
            RenderSystem::RenderFrame(r);
            return r.ReadPixels();
        };
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE(frame);
            h.Frame();
            const Frame cut = drawOver(0xFFFF00FFu);
            const Renderer::Stats stats = r.stats();
            RenderSystem::SetCulling(false);
            const Frame whole = drawOver(0xFF00FF00u);
            RenderSystem::SetCulling(true);
            const Screenshot::Difference d = Screenshot::Compare(cut.get(), whole.get(), 0);
            ASSERT_TRUE(d.sizeMatches);
            EXPECT_EQ(d.pixelsOver, 0);
            // The top bar and the bottom menu are a quarter of the screen: that much of the clear is left out.
            EXPECT_LT(stats.clearedPixels, 540 * 960 * 4 / 5);
            EXPECT_GT(StatsOf("Canvas/BotMenu").fromCache, 0);
        }
    }
    for (Way& way : ways) way.renderer.reset();
    SDL_DestroyRenderer(windowRenderer);
    SDL_FreeSurface(windowPixels);
}

}  // namespace
