// The offscreen canvas blends translucent fills and tinted copies itself instead of through SDL's generic
// blitter: the bytes must be the ones SDL writes, wherever the rectangle lies and whatever clips it.
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

using namespace engine;
using namespace engine::render;

namespace {

Uint32& At(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

void FillBackdrop(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint32 a = 255 - (x * 3 + y) % 200, v = (x * 7 + y * 3) % 256;
            At(s, x, y) = (a << 24) | (v << 16) | ((255 - v) << 8) | ((x ^ y) & 0xFF);
        }
}

// Every alpha from see-through to opaque, and colours that change from texel to texel.
std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> Picture(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Uint32 a = (x * 255 / (w - 1) + y * 37) % 256;
            At(s, x, y) = (a << 24) | ((x * 9 % 256) << 16) | ((y * 11 % 256) << 8) | ((x * y) % 256);
        }
    return {s, SDL_FreeSurface};
}

struct BlitCase {
    const char* name;
    RectF rect;  // reference pixels
    SDL_Color color;
    std::optional<RectF> clip = std::nullopt;
};

void PrintTo(const BlitCase& c, std::ostream* os) { *os << c.name; }

long BytesApart(SDL_Surface* a, SDL_Surface* b) {
    long apart = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) apart += At(a, x, y) != At(b, x, y);
    return apart;
}

class SoftwareBlitsTest : public ::testing::TestWithParam<BlitCase> {
protected:
    // Two canvases over the same backdrop: one draws as the game does, the other through SDL's own path.
    void SetUp() override {
        ours = Renderer::CreateOffscreen(540, 960);
        sdls = Renderer::CreateOffscreen(540, 960);
        ASSERT_TRUE(ours && sdls);
        FillBackdrop(ours->surface());
        FillBackdrop(sdls->surface());
    }
    void Clip(bool on) {
        const BlitCase& c = GetParam();
        if (!c.clip) return;
        for (Renderer* r : {ours.get(), sdls.get()}) on ? r->PushClip(*c.clip) : r->PopClip();
    }
    // `picture` copied 1:1 onto the case's rectangle on both canvases, the game's way and SDL's: the same bytes.
    void ExpectCopyMatchesSdl(SDL_Surface* picture, SDL_Color color, SDL_BlendMode blend) {
        const BlitCase& c = GetParam();
        const float k = ours->pixelScale();
        const int w = picture->w, h = picture->h;
        SDL_Texture* mine = SDL_CreateTextureFromSurface(ours->sdl(), picture);
        SDL_Texture* theirs = SDL_CreateTextureFromSurface(sdls->sdl(), picture);
        ASSERT_TRUE(mine && theirs);
        // On whole output pixels, as the game's copies are.
        const RectF r{std::round(c.rect.x * k) / k, std::round(c.rect.y * k) / k, float(w) / k, float(h) / k};
        Clip(true);
        ours->Copy(mine, {0, 0, float(w), float(h)}, {r.x, r.y, r.w, r.h}, color, blend, false, false, picture);
        const SDL_FPoint pos[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
        const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        sdls->AddQuad(theirs, pos, uv, color, blend);
        Clip(false);
        ours->Flush();
        sdls->Flush();
        SDL_RenderFlush(ours->sdl());
        SDL_RenderFlush(sdls->sdl());
        EXPECT_EQ(BytesApart(ours->surface(), sdls->surface()), 0);
        SDL_DestroyTexture(mine);
        SDL_DestroyTexture(theirs);
    }
    std::unique_ptr<Renderer> ours, sdls;
};

TEST_P(SoftwareBlitsTest, ATranslucentFillWritesWhatSdlWrites) {
    const BlitCase& c = GetParam();
    if (c.color.a == 255) GTEST_SKIP() << "opaque fills are SDL's own";
    Clip(true);
    ours->FillRect(c.rect, Color::FromBytes(c.color.r, c.color.g, c.color.b, c.color.a));
    const RectF& r = c.rect;
    const SDL_FPoint pos[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    sdls->AddQuad(nullptr, pos, nullptr, c.color);
    Clip(false);
    ours->Flush();
    sdls->Flush();
    SDL_RenderFlush(sdls->sdl());
    EXPECT_EQ(BytesApart(ours->surface(), sdls->surface()), 0);
}

TEST_P(SoftwareBlitsTest, ATintedCopyWritesWhatSdlWrites) {
    const BlitCase& c = GetParam();
    const float k = ours->pixelScale();
    // A picture of the rectangle's own output size, so that both sides copy it 1:1.
    const int w = static_cast<int>(std::lround(c.rect.w * k)), h = static_cast<int>(std::lround(c.rect.h * k));
    auto picture = Picture(w, h);
    ExpectCopyMatchesSdl(picture.get(), c.color, SDL_BLENDMODE_BLEND);
}

// An opaque copy (no blending) goes in rows of its own as well, where a window's surface would have SDL
// convert each pixel.
TEST_P(SoftwareBlitsTest, AnOpaqueCopyWritesWhatSdlWrites) {
    const BlitCase& c = GetParam();
    const float k = ours->pixelScale();
    const int w = static_cast<int>(std::lround(c.rect.w * k)), h = static_cast<int>(std::lround(c.rect.h * k));
    auto picture = Picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) At(picture.get(), x, y) |= 0xFF000000u;
    ExpectCopyMatchesSdl(picture.get(), {255, 255, 255, 255}, SDL_BLENDMODE_NONE);
}

INSTANTIATE_TEST_SUITE_P(
    Rects, SoftwareBlitsTest,
    ::testing::Values(BlitCase{"Half", {100, 200, 301, 157}, {200, 40, 90, 128}},
                      BlitCase{"FaintOnOddEdges", {33.3f, 71.7f, 120.9f, 60.2f}, {255, 255, 255, 3}},
                      BlitCase{"NearlyOpaque", {500, 900, 222, 64}, {10, 250, 120, 254}},
                      BlitCase{"ColourOnly", {40, 40, 64, 64}, {90, 180, 255, 255}},
                      BlitCase{"OverTheCanvasEdges", {-60, 1850, 300, 140}, {0, 0, 0, 160}},
                      BlitCase{"PastTheRightEdge", {1000, 300, 200, 100}, {255, 0, 0, 100}},
                      BlitCase{"Clipped", {100, 200, 300, 150}, {30, 60, 90, 200}, RectF{150.5f, 181, 97.3f, 90}},
                      BlitCase{"ClippedAway", {100, 200, 300, 150}, {30, 60, 90, 200}, RectF{700, 700, 50, 50}},
                      BlitCase{"Thin", {10, 10, 500, 1}, {80, 80, 80, 120}}),
    [](const ::testing::TestParamInfo<BlitCase>& param) { return std::string(param.param.name); });

}  // namespace
