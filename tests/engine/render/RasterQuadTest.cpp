// Turned and mirrored pictures on the software target go through the renderer's own rasteriser, which walks
// each row's span. It must cover the pixels and sample the texels that testing every pixel of the quad's box
// did (the rasteriser it replaced, kept below as the reference), and blend them the same way.
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

using namespace engine;
using namespace engine::render;

namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

Surface MakeSurface(int w, int h) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
}

Uint32& At(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}

// A picture whose neighbouring texels differ a little (a texel chosen one over changes a channel by a few
// steps), with a see-through corner and alpha that varies everywhere else.
Surface Picture(int w, int h) {
    Surface s = MakeSurface(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Uint32 a = (x < 4 && y < 4) ? 0 : (x + y) % 7 == 0 ? 255 : 70 + (x * 3 + y * 2) % 150;
            const Uint32 r = 40 + x * 180 / w, g = 30 + y * 200 / h, b = 200 - (x + y) * 100 / (w + h);
            At(s.get(), x, y) = (a << 24) | (r << 16) | (g << 8) | b;
        }
    return s;
}

// What the canvas holds before the quad: varying colour and alpha, so every lane of the blend matters.
void FillBackdrop(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint32 a = 255 - (x + y) % 90, v = (x * 7 + y * 3) % 256;
            At(s, x, y) = (a << 24) | (v << 16) | ((255 - v) << 8) | ((x ^ y) & 0xFF);
        }
}

// The rasteriser as it was: every pixel of the quad's box tested against both edges, the texel taken from the
// pixel's own (s, t), straight alpha blended per channel. Corners already in output pixels.
void ReferenceQuad(SDL_Surface* out, const SDL_Surface* source, const SDL_FPoint p[4], const SDL_FPoint uv[4],
                   SDL_Color color, bool copy, const RectF& clip) {
    const float e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y, e2x = p[3].x - p[0].x, e2y = p[3].y - p[0].y;
    const float det = e1x * e2y - e1y * e2x;
    if (std::fabs(det) < 1e-6f) return;
    const float sx = e2y / det, sy = -e2x / det, tx = -e1y / det, ty = e1x / det;
    const float tw = float(source->w), th = float(source->h);
    const float u0 = uv[0].x * tw, v0 = uv[0].y * th, us = (uv[1].x - uv[0].x) * tw, vs = (uv[1].y - uv[0].y) * th;
    const float ut = (uv[3].x - uv[0].x) * tw, vt = (uv[3].y - uv[0].y) * th;
    const float minX = std::max({std::min({p[0].x, p[1].x, p[2].x, p[3].x}), clip.x, 0.0f});
    const float maxX = std::min({std::max({p[0].x, p[1].x, p[2].x, p[3].x}), clip.xMax(), float(out->w)});
    const float minY = std::max({std::min({p[0].y, p[1].y, p[2].y, p[3].y}), clip.y, 0.0f});
    const float maxY = std::min({std::max({p[0].y, p[1].y, p[2].y, p[3].y}), clip.yMax(), float(out->h)});
    auto mul = [](Uint32 c, Uint32 k) { return (c * k + 127) / 255; };
    for (int y = int(std::floor(minY)); y < int(std::ceil(maxY)); ++y)
        for (int x = int(std::floor(minX)); x < int(std::ceil(maxX)); ++x) {
            const float px = float(x) + 0.5f - p[0].x, py = float(y) + 0.5f - p[0].y;
            const float s = px * sx + py * sy, t = px * tx + py * ty;
            if (s < 0.0f || s >= 1.0f || t < 0.0f || t >= 1.0f) continue;
            const int iu = std::clamp(int(u0 + us * s + ut * t), 0, source->w - 1);
            const int iv = std::clamp(int(v0 + vs * s + vt * t), 0, source->h - 1);
            const Uint32 src = At(const_cast<SDL_Surface*>(source), iu, iv);
            const Uint32 sa = mul(src >> 24, color.a), sr = mul((src >> 16) & 0xFF, color.r);
            const Uint32 sg = mul((src >> 8) & 0xFF, color.g), sb = mul(src & 0xFF, color.b);
            Uint32& d = At(out, x, y);
            if (copy || sa == 255) {
                d = (sa << 24) | (sr << 16) | (sg << 8) | sb;
                continue;
            }
            if (sa == 0) continue;
            const Uint32 inv = 255 - sa, da = d >> 24;
            auto over = [&](Uint32 sc, Uint32 dc) { return (sc * sa + dc * inv + 127) / 255; };
            d = ((sa + (da * inv + 127) / 255) << 24) | (over(sr, (d >> 16) & 0xFF) << 16) |
                (over(sg, (d >> 8) & 0xFF) << 8) | over(sb, d & 0xFF);
        }
}

struct QuadCase {
    const char* name;
    SDL_FPoint centre;  // reference pixels
    float width, height, degrees;
    bool mirrored;
    SDL_Color color = {255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::optional<RectF> clip = std::nullopt;
    int expectCovered = -1;  // -1: some; otherwise exactly this many pixels
};

void PrintTo(const QuadCase& q, std::ostream* os) { *os << q.name; }

// Corners top-left, top-right, bottom-right, bottom-left of a `w` × `h` rectangle turned about its centre.
void Corners(const QuadCase& q, SDL_FPoint pos[4]) {
    const float a = q.degrees * float(M_PI) / 180.0f, c = std::cos(a), s = std::sin(a);
    const float hx = q.width / 2, hy = q.height / 2;
    const float local[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    for (int i = 0; i < 4; ++i)
        pos[i] = {q.centre.x + local[i][0] * c - local[i][1] * s, q.centre.y + local[i][0] * s + local[i][1] * c};
}

class RasterQuadTest : public ::testing::TestWithParam<QuadCase> {};

TEST_P(RasterQuadTest, CoversAndSamplesAsTheBoxTestDid) {
    const QuadCase& q = GetParam();
    auto renderer = Renderer::CreateOffscreen(540, 960);
    ASSERT_TRUE(renderer);
    const float k = renderer->pixelScale();
    const Surface picture = Picture(37, 23);
    SDL_FPoint pos[4];
    Corners(q, pos);
    SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (q.mirrored)
        for (SDL_FPoint& t : uv) t.x = 1.0f - t.x;

    SDL_Surface* canvas = renderer->surface();
    FillBackdrop(canvas);
    Surface expected = MakeSurface(canvas->w, canvas->h);
    FillBackdrop(expected.get());
    SDL_FPoint dev[4];
    for (int i = 0; i < 4; ++i) dev[i] = {pos[i].x * k, pos[i].y * k};
    const RectF clip = q.clip.value_or(RectF{0, 0, Renderer::kReferenceWidth, Renderer::kReferenceHeight});
    ReferenceQuad(expected.get(), picture.get(), dev, uv, q.color, q.blend == SDL_BLENDMODE_NONE,
                  {clip.x * k, clip.y * k, clip.w * k, clip.h * k});

    if (q.clip) renderer->PushClip(*q.clip);
    renderer->RasterQuad(picture.get(), pos, uv, q.color, q.blend);
    if (q.clip) renderer->PopClip();
    renderer->Flush();

    Surface backdrop = MakeSurface(canvas->w, canvas->h);
    FillBackdrop(backdrop.get());
    long covered = 0, coverageApart = 0, sampledApart = 0;
    int maxDelta = 0;
    for (int y = 0; y < canvas->h; ++y)
        for (int x = 0; x < canvas->w; ++x) {
            const Uint32 want = At(expected.get(), x, y), got = At(canvas, x, y), was = At(backdrop.get(), x, y);
            covered += want != was;
            if ((want != was) != (got != was)) ++coverageApart;
            int delta = 0;
            for (int shift = 0; shift < 32; shift += 8)
                delta = std::max(delta, std::abs(int((want >> shift) & 0xFF) - int((got >> shift) & 0xFF)));
            sampledApart += delta > 0;
            maxDelta = std::max(maxDelta, delta);
        }
    if (q.expectCovered >= 0) {
        EXPECT_EQ(covered, q.expectCovered);
    } else {
        EXPECT_GT(covered, 20);
    }
    // The same pixels touched; a texel one over where a pixel centre sits on a texel's edge, at most.
    EXPECT_EQ(coverageApart, 0) << "of " << covered;
    EXPECT_LE(sampledApart, 1 + covered / 50) << "of " << covered;
    EXPECT_LE(maxDelta, 40);
}

INSTANTIATE_TEST_SUITE_P(
    Quads, RasterQuadTest,
    ::testing::Values(
        QuadCase{"Turned", {300, 400}, 120, 70, 30, false},
        QuadCase{"TurnedFarAndEnlarged", {520, 900}, 300, 180, 137, false},
        QuadCase{"ShrunkBelowItsTexels", {200, 300}, 30, 18, 71, false},
        QuadCase{"Mirrored", {300, 400}, 120, 70, 0, true},
        QuadCase{"MirroredAndTurned", {700, 1200}, 150, 90, -50, true},
        QuadCase{"UpsideDown", {640, 480}, 74, 46, 180, false},
        QuadCase{"Tinted", {300, 400}, 120, 70, 20, false, {200, 120, 255, 180}},
        QuadCase{"AlmostFadedOut", {300, 400}, 120, 70, 20, false, {255, 255, 255, 1}},
        QuadCase{"CopiedWithoutBlending", {300, 400}, 120, 70, 45, false, {255, 255, 255, 255}, SDL_BLENDMODE_NONE},
        QuadCase{"PartlyOffTheLeftAndTop", {10, 15}, 120, 70, 25, false},
        QuadCase{"PartlyOffTheRightAndBottom", {1075, 1915}, 120, 70, -35, true},
        QuadCase{"PartlyClipped", {300, 400}, 120, 70, 30, false, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND,
                 RectF{280.5f, 350, 200, 41.3f}},
        QuadCase{"ClippedAway", {300, 400}, 120, 70, 30, false, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND,
                 RectF{600, 600, 100, 100}, 0},
        QuadCase{"WhollyOffScreen", {-300, 400}, 120, 70, 30, false, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND,
                 std::nullopt, 0},
        QuadCase{"FlatToALine", {300, 400}, 120, 0, 30, false, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND,
                 std::nullopt, 0},
        QuadCase{"APoint", {300, 400}, 0, 0, 0, false, {255, 255, 255, 255}, SDL_BLENDMODE_BLEND, std::nullopt, 0},
        QuadCase{"ThinnerThanAPixel", {300, 400}, 200, 0.6f, 10, false}),
    [](const ::testing::TestParamInfo<QuadCase>& param) { return std::string(param.param.name); });

}  // namespace
