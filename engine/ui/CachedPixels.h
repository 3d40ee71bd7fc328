#pragma once

#include "engine/core/Matrix2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::render {
class DrawList;
}

// What the canvas's cached drawing (cached groups, scroll pictures) shares: a hash of recorded drawing,
// screen bounds of a rectangle, and taking a transparent texture's pixels back from premultiplied alpha.
namespace engine::ui::cached {

inline std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xFF51AFD7ED558CCDull;
}

// The screen rectangle `r` covers through `toScreen` (its four corners' bounds).
inline render::RectF ScreenBounds(const Matrix2D& toScreen, const UiRect& r) {
    const Vector2 p[4] = {toScreen.Apply({r.xMin(), r.yMin()}), toScreen.Apply({r.xMin(), r.yMax()}),
                          toScreen.Apply({r.xMax(), r.yMax()}), toScreen.Apply({r.xMax(), r.yMin()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vector2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Drawn into a transparent texture, colours come out multiplied by their alpha: divided back, the texture
// blends through the renderer's own blending as its parts would have one after the other. True when every
// pixel is opaque.
inline bool Unpremultiply(std::vector<std::uint32_t>& pixels) {
    bool opaque = true;
    for (std::uint32_t& p : pixels) {
        const std::uint32_t a = p >> 24;
        if (a == 255) continue;
        opaque = false;
        if (a == 0) {
            p = 0;
            continue;
        }
        auto channel = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
        p = (a << 24) | (channel((p >> 16) & 0xFF) << 16) | (channel((p >> 8) & 0xFF) << 8) | channel(p & 0xFF);
    }
    return opaque;
}

// Makes `texture` a w × h render target unless it is one of that size already (its size kept in `width`
// and `height`); false when none can be made.
bool FitTarget(SDL_Renderer* sdl, SDL_Texture*& texture, int& width, int& height, int w, int h);

// Replays `count` commands of `list` from `first`, moved by `offset`, into `texture` and reads its pixels
// (`w` wide, `pixels` sized to fit) back. On failure the texture is destroyed and false returned.
bool ReplayInto(render::Renderer& renderer, SDL_Texture*& texture, const render::DrawList& list, int first,
                int count, Vector2 offset, std::vector<std::uint32_t>& pixels, int w);

}  // namespace engine::ui::cached
