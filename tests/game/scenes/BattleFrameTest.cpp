// The battle screen as drawn: the frame's short cuts leave work out, never a pixel.
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "tests/harness/GameHarness.h"

#include <gtest/gtest.h>

namespace {

using engine::render::Renderer;
using engine::render::RenderSystem;
using engine::render::Screenshot;
using Frame = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

Frame DrawOver(Renderer& renderer, Uint32 stale) {
    SDL_FillRect(renderer.surface(), nullptr, stale);
    RenderSystem::RenderFrame(renderer);
    return renderer.ReadPixels();
}

// The background stands in for the clear, the panels hide the world behind them, and nothing of an
// earlier frame shows through: the frame is the one drawn with every draw made.
TEST(BattleFrame, ShortCutsLeaveNothingStaleAndChangeNoPixel) {
    GameHarness h;
    ASSERT_TRUE(h.Boot());
    h.Advance(2.0);
    auto renderer = Renderer::CreateOffscreen(540, 960);
    // The pictures are read and uploaded, and the still bands of the HUD settle into their cached textures.
    for (int i = 0; i < 100; ++i) {
        h.Frame();
        RenderSystem::RenderFrame(*renderer);
    }
    Frame magenta = DrawOver(*renderer, 0xFFFF00FF);
    EXPECT_LT(renderer->stats().clearedPixels, 540 * 960 / 20);
    RenderSystem::SetCulling(false);
    Frame everything = DrawOver(*renderer, 0xFF00FF00);
    RenderSystem::SetCulling(true);
    const Screenshot::Difference d = Screenshot::Compare(magenta.get(), everything.get(), 0);
    EXPECT_TRUE(d.sizeMatches);
    EXPECT_EQ(d.pixelsOver, 0);
}

}  // namespace
