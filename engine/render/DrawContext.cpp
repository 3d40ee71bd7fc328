/*
 * Turns sprites and rectangles given in local units (y up) into renderer calls in reference pixels
 * (y down). DrawSprite works out the rectangle and hands it to DrawSpriteRect, which joins the
 * view and object matrices and picks a plain copy, a software quad or a textured quad. The opacity
 * and screen rectangle queries use the same geometry without drawing, so their answers match what
 * is drawn.
 */
#include "engine/render/DrawContext.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

SDL_Texture* DrawContext::TextureOf(const Sprite& sprite) const {
    Texture* t = sprite.texture();
    return t ? t->Acquire(renderer.sdl(), renderer.pixelScale(), renderer.surface() != nullptr) : nullptr;
}

SDL_Color DrawContext::Tint(Color color) const {
    color.a *= alpha;
    return ToSdl(color);
}

void DrawContext::DrawSprite(const Sprite& sprite, const Matrix2D& objectToWorld, Color color, bool flipX,
                             bool flipY) const {
    const float w = sprite.width() / sprite.pixelsPerUnit();
    const float h = sprite.height() / sprite.pixelsPerUnit();
    // A 200 × 100 picture at 100 pixels per unit with its pivot at (0.5, 0.5) is 2 × 1 units and
    // spans (-1, -0.5) to (1, 0.5).
    const float x0 = -sprite.pivot().x * w, y0 = -sprite.pivot().y * h;
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    // A flip reverses the UVs and leaves the rectangle alone; DrawSpriteRect recognises it by u1 <
    // u0 or v1 < v0.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    DrawSpriteRect(sprite, objectToWorld, x0, y0, x0 + w, y0 + h, u0, v0, u1, v1, color);
}

void DrawContext::DrawSpriteRect(const Sprite& sprite, const Matrix2D& objectToWorld, float x0, float y0,
                                 float x1, float y1, float u0, float v0, float u1, float v1, Color color) const {
    // Tested before TextureOf, so an invisible sprite does not acquire its texture.
    if (color.a * alpha <= 0.0f) return;
    SDL_Texture* texture = TextureOf(sprite);
    if (!texture) return;
    const Texture& t = *sprite.texture();
    // Sprite-relative UVs to texture UVs (a sprite may be a part of its texture).
    const float tu = sprite.x() / t.width(), tv = sprite.y() / t.height();
    // A sprite 64 wide at x = 128 in a texture 256 wide has tu = 0.5 and su = 0.25, so its u from
    // 0 to 1 covers 0.5 to 0.75 of the texture.
    const float su = sprite.width() / t.width(), sv = sprite.height() / t.height();
    auto U = [&](float u) { return tu + u * su; };
    auto V = [&](float v) { return tv + v * sv; };
    const Matrix2D m = view * objectToWorld;
    const SDL_Color tint = Tint(color);
    // An opaque part (the inside of a frame) is written without blending: far cheaper in software.
    const bool opaque = tint.a == 255 && t.IsOpaquePart(U(std::min(u0, u1)), V(std::min(v0, v1)), U(std::max(u0, u1)), V(std::max(v0, v1)));
    const SDL_BlendMode blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // Both terms must be exactly zero. A quarter turn also keeps its edges straight on screen, but
    // swaps the axes, so it goes on to the quad path.
    const bool axisAligned = m.b == 0.0f && m.c == 0.0f;
    // Local y is up and the screen's y down: an unmirrored picture has m.a > 0 and m.d < 0.
    const bool mirrored = (m.a < 0.0f) != (u1 < u0) || (m.d > 0.0f) != (v1 < v0);
    const bool software = renderer.surface() && t.pixels();
    // With a surface and readable pixels, a mirrored picture skips the copy and goes to RasterQuad
    // below.
    if (axisAligned && (!mirrored || !software)) {
        // Not rotated: a plain copy (mirrored by flags only where no faster path exists).
        int w = 0, h = 0;
        // The source rectangle is in texels of the SDL texture really in use, so its size is asked
        // of SDL and not taken from Texture.
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        const float tu0 = U(std::min(u0, u1)), tu1 = U(std::max(u0, u1));
        const float tv0 = V(std::min(v0, v1)), tv1 = V(std::max(v0, v1));
        const SDL_FRect src{tu0 * w, tv0 * h, (tu1 - tu0) * w, (tv1 - tv0) * h};
        const Vector2 a = m.Apply({x0, y1}), b = m.Apply({x1, y0});  // top-left and bottom-right on screen
        // A mirroring matrix and reversed UVs cancel out: a sprite drawn with flipX under a scale
        // of -1 in x is copied unflipped.
        const bool flipX = (b.x < a.x) != (u1 < u0);
        const bool flipY = (b.y < a.y) != (v1 < v0);
        const SDL_FRect dst{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        renderer.Copy(texture, src, dst, tint, blend, flipX, flipY, software ? t.pixels() : nullptr);
        return;
    }
    auto P = [&](float x, float y) {
        Vector2 p = m.Apply({x, y});
        return SDL_FPoint{p.x, p.y};
    };
    // Local y is up: the top edge (y1) takes the picture's top row (v0).
    const SDL_FPoint pos[4] = {P(x0, y1), P(x1, y1), P(x1, y0), P(x0, y0)};
    const SDL_FPoint uv[4] = {{U(u0), V(v0)}, {U(u1), V(v0)}, {U(u1), V(v1)}, {U(u0), V(v1)}};
    if (software) {
        renderer.RasterQuad(t.pixels(), pos, uv, tint, blend);
        return;
    }
    renderer.AddQuad(texture, pos, uv, tint, blend);
}

bool DrawContext::ScreenRectOf(const Matrix2D& objectToWorld, float x0, float y0, float x1, float y1,
                               RectF& out) const {
    const Matrix2D m = view * objectToWorld;
    // On false, out is left untouched, so callers must test the result before reading it.
    if (m.b != 0.0f || m.c != 0.0f) return false;
    const Vector2 a = m.Apply({x0, y1}), b = m.Apply({x1, y0});
    // A mirroring matrix swaps the corners; the minimum and the absolute value keep the width and
    // height from going negative.
    out = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    return true;
}

bool DrawContext::IsOpaquePart(const Sprite& sprite, float u0, float v0, float u1, float v1) const {
    const Texture* t = sprite.texture();
    if (!t) return false;
    const float tu = sprite.x() / t->width(), tv = sprite.y() / t->height();
    const float su = sprite.width() / t->width(), sv = sprite.height() / t->height();
    // Reversed UVs of a flipped sprite are put back in order, since they name the same part of the
    // picture.
    return t->IsOpaquePart(tu + std::min(u0, u1) * su, tv + std::min(v0, v1) * sv, tu + std::max(u0, u1) * su,
                           tv + std::max(v0, v1) * sv);
}

bool DrawContext::OpaqueSpriteRect(const Sprite& sprite, const Matrix2D& objectToWorld, Color color,
                                   RectF& out) const {
    const Texture* t = sprite.texture();
    // Known once the picture is uploaded; until then it counts as see-through.
    if (!t || Tint(color).a != 255 || !IsOpaquePart(sprite, 0.0f, 0.0f, 1.0f, 1.0f)) return false;
    const float w = sprite.width() / sprite.pixelsPerUnit(), h = sprite.height() / sprite.pixelsPerUnit();
    const float x0 = -sprite.pivot().x * w, y0 = -sprite.pivot().y * h;
    // The rectangle is computed as in DrawSprite. Flips need no parameter, because they change
    // neither the area covered nor a wholly opaque picture.
    return ScreenRectOf(objectToWorld, x0, y0, x0 + w, y0 + h, out);
}

void DrawContext::FillLocalRect(const Matrix2D& objectToWorld, float x0, float y0, float x1, float y1,
                                Color color) const {
    if (color.a * alpha <= 0.0f) return;
    if (RectF r; ScreenRectOf(objectToWorld, x0, y0, x1, y1, r)) {
        // The group alpha must be applied once on each path: here by hand for FillRect, and
        // through Tint for the quad below.
        color.a *= alpha;
        renderer.FillRect(r, color);
        return;
    }
    const Matrix2D m = view * objectToWorld;
    auto P = [&](float x, float y) {
        Vector2 p = m.Apply({x, y});
        return SDL_FPoint{p.x, p.y};
    };
    const SDL_FPoint pos[4] = {P(x0, y1), P(x1, y1), P(x1, y0), P(x0, y0)};
    renderer.AddQuad(nullptr, pos, nullptr, Tint(color));
}

}  // namespace engine::render
