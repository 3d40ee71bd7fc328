// The frame's short cuts — opaque pictures and fills written without blending, the clear left out where an
// opaque background paints anyway — must not change a single pixel of what shows.
#include "engine/core/GameObject.h"
#include "engine/render/AlphaSpans.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CachedGroup.h"
#include "engine/ui/UiBuilder.h"
#include "tests/support/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;
using namespace engine::render;

namespace {

using Frame = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

long PixelsApart(const Frame& a, const Frame& b) {
    const Screenshot::Difference d = Screenshot::Compare(a.get(), b.get(), 0);
    return d.sizeMatches ? d.pixelsOver : -1;
}

// Draws a frame over a surface first filled with `stale`, which must not show through anywhere.
Frame DrawOver(Renderer& renderer, Uint32 stale) {
    SDL_FillRect(renderer.surface(), nullptr, stale);
    RenderSystem::RenderFrame(renderer);
    return renderer.ReadPixels();
}

TEST(OpaqueDrawTest, AnOpaqueFillWritesWhatTheBlendedQuadWrote) {
    const RectF rect{10.3f, 20.7f, 301.1f, 155.5f};
    const Color color = Color::FromBytes(0xC8, 0x96, 0x5A);
    auto frame = [&](bool asQuad) {
        auto renderer = Renderer::CreateOffscreen(540, 960);
        renderer->BeginFrame(Color::FromBytes(0x15, 0x1A, 0x2B));
        const SDL_FPoint pos[4] = {{rect.x, rect.y}, {rect.xMax(), rect.y}, {rect.xMax(), rect.yMax()}, {rect.x, rect.yMax()}};
        if (asQuad)
            renderer->AddQuad(nullptr, pos, nullptr, ToSdl(color));
        else
            renderer->FillRect(rect, color);
        return renderer->ReadPixels();
    };
    EXPECT_EQ(PixelsApart(frame(false), frame(true)), 0);
}

TEST(OpaqueDrawTest, TheClearIsLeftOutUnderAnOpaqueBackgroundAndNothingStaleShows) {
    test::UiRuntime rt;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>();
    GameObject* sky = GameObject::Create("Sky");
    auto* picture = sky->AddComponent<SpriteRenderer>();
    picture->SetSprite(SpriteAtlas::Get("backgrounds/stage_grassland"));
    ASSERT_NE(picture->sprite(), nullptr);
    sky->transform().SetLocalScale({1.0f, 2.0f, 1.0f});  // 24.1 × 25.6 units over a view of 10.8 × 19.2
    rt.Tick();
    auto renderer = Renderer::CreateOffscreen(540, 960);
    const std::int64_t canvas = 540 * 960;
    RenderSystem::RenderFrame(*renderer);  // uploads the picture: from now on it is known to be opaque

    Frame magenta = DrawOver(*renderer, 0xFFFF00FF);
    EXPECT_LT(renderer->stats().clearedPixels, canvas / 100);
    EXPECT_EQ(PixelsApart(magenta, DrawOver(*renderer, 0xFF00FF00)), 0);

    // Half the view bare: the clear goes on there, and only there.
    sky->transform().SetLocalPosition({0.0f, 12.8f, 0.0f});
    rt.Tick();
    Frame half = DrawOver(*renderer, 0xFFFF00FF);
    EXPECT_GT(renderer->stats().clearedPixels, canvas / 3);
    EXPECT_LT(renderer->stats().clearedPixels, canvas * 2 / 3);
    EXPECT_EQ(PixelsApart(half, DrawOver(*renderer, 0xFF00FF00)), 0);

    // See-through, it covers nothing.
    picture->SetColor({1, 1, 1, 0.5f});
    DrawOver(*renderer, 0xFFFF00FF);
    EXPECT_EQ(renderer->stats().clearedPixels, canvas);
}

// A coin in the world behind a panel: an opaque panel hides it (it is not drawn, the frame is the same); a
// see-through or fading one hides nothing. Each frame is compared with everything drawn.
TEST(OpaqueDrawTest, TheWorldUnderAnOpaquePanelIsLeftOutWithoutChangingTheFrame) {
    struct Case {
        const char* name;
        const char* frame;  // "" : a flat colour
        float alpha, groupAlpha;
        bool cached, hides;
    };
    const Case cases[] = {{"flat opaque", "", 1.0f, 1.0f, false, true},
                          {"sliced frame", "ui/panel", 1.0f, 1.0f, false, true},
                          {"see-through", "ui/panel", 0.9f, 1.0f, false, false},
                          {"fading group", "", 1.0f, 0.5f, false, false},
                          {"flat see-through", "", 0.5f, 1.0f, false, false},
                          {"drawn from a cached texture", "ui/panel", 1.0f, 1.0f, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::UiRuntime rt;
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<Camera>();
        GameObject* sky = GameObject::Create("Sky");
        sky->AddComponent<SpriteRenderer>()->SetSprite(SpriteAtlas::Get("backgrounds/stage_grassland"));
        sky->transform().SetLocalScale({1.0f, 2.0f, 1.0f});
        GameObject* coin = GameObject::Create("Coin");
        auto* coinSprite = coin->AddComponent<SpriteRenderer>();
        coinSprite->SetSprite(SpriteAtlas::Get("icons/coin"));
        coinSprite->SetSortingLayer("Character");
        ui::UiNode canvas = ui::UiBuilder::Canvas("Canvas");
        ui::UiNode panel = canvas.Child("Panel").Size(700, 500);
        if (*c.frame)
            panel.Frame(c.frame, Color{1, 1, 1, c.alpha});
        else
            panel.Fill(Color{0.2f, 0.3f, 0.4f, c.alpha});
        panel.Group(c.groupAlpha);
        if (c.cached) panel.Add<ui::CachedGroup>();
        rt.Tick();
        auto renderer = Renderer::CreateOffscreen(540, 960);
        RenderSystem::RenderFrame(*renderer);

        const Frame culled = DrawOver(*renderer, 0xFFFF00FF);
        const int occluded = renderer->stats().occludedDraws;
        RenderSystem::SetCulling(false);
        const Frame everything = DrawOver(*renderer, 0xFFFF00FF);
        RenderSystem::SetCulling(true);
        EXPECT_EQ(occluded > 0, c.hides);
        EXPECT_EQ(PixelsApart(culled, everything), 0);
    }
}

// The cached groups' runs go down with a premultiplied "over": each channel s + d × (255 − a) / 255, rounded
// to the nearest; a transparent source pixel leaves the canvas alone, whatever its colour bytes say. Every
// alpha over several canvases, on runs whose width and start leave odd pixels at either end, with long
// solid and bare stretches among them; the same bytes when the run's spans skip the bare stretches and copy
// the solid ones.
TEST(OpaqueDrawTest, PremultipliedRunsBlendEveryAlphaRoundedAsOneDivisionBy255) {
    auto renderer = Renderer::CreateOffscreen(1080, 1920);  // one output pixel per reference pixel
    SDL_Surface* canvas = renderer->surface();
    const Uint32 grounds[] = {0x00000000u, 0xFFFFFFFFu, 0xFF204080u, 0x7F01FEC3u};
    const int width = 1027, left = 3, top = 10;
    std::vector<Uint32> run(static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < width; ++x) {
            const bool solid = x >= 300 && x < 400 + y, bare = x >= 500 - y && x < 613;
            const Uint32 a = solid ? 255u : (bare ? 0u : static_cast<Uint32>(x + y * 61) % 256);
            // Premultiplied colours up to the alpha; an invisible pixel carries stray colour bytes.
            const Uint32 r = a ? (x * 7u) % (a + 1) : 0x55u, g = a ? (x * 13u + y) % (a + 1) : 0x10u, b = a ? (a - (x % (a + 1))) : 0xAAu;
            run[static_cast<std::size_t>(y * width + x)] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    const AlphaSpans spans = AlphaSpans::Of(run.data(), width, 4, width);
    for (int k = 0; k < 2 * 4; ++k) {
        const Uint32 ground = grounds[k % 4];
        const bool bySpans = k >= 4;
        SCOPED_TRACE(bySpans ? "by spans" : "whole rows");
        SDL_FillRect(canvas, nullptr, ground);
        renderer->BlendPremultiplied(run.data(), width, 4, width, {static_cast<float>(left), static_cast<float>(top)},
                                     bySpans ? &spans : nullptr);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < width; ++x) {
                const Uint32 s = run[static_cast<std::size_t>(y * width + x)], a = s >> 24;
                Uint32 want = ground;
                if (a != 0) {
                    want = 0;
                    for (int shift = 0; shift < 32; shift += 8) {
                        const double d = (ground >> shift) & 0xFF;
                        want |= (((s >> shift) & 0xFF) + static_cast<Uint32>(std::lround(d * (255 - a) / 255.0))) << shift;
                    }
                }
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(canvas->pixels) + (top + y) * canvas->pitch);
                ASSERT_EQ(row[left + x], want) << "alpha " << a << " at " << x << "," << y << " over " << std::hex << ground;
            }
        const auto* before = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(canvas->pixels) + top * canvas->pitch);
        EXPECT_EQ(before[left - 1], ground);
        EXPECT_EQ(before[left + width], ground);
    }
}

}  // namespace
