#include "engine/render/DrawContext.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine::render {

SDL_Texture* DrawContext::TextureOf(const Sprite& sprite) const {
    Texture* t = sprite.texture();
    return t ? t->Acquire(renderer.sdl(), renderer.pixelScale()) : nullptr;
}

SDL_Color DrawContext::Tint(Color color) const {
    color.a *= alpha;
    return ToSdl(color);
}

void DrawContext::DrawSprite(const Sprite& sprite, const Matrix2D& objectToWorld, Color color, bool flipX,
                             bool flipY) const {
    const float w = sprite.width() / sprite.pixelsPerUnit();
    const float h = sprite.height() / sprite.pixelsPerUnit();
    const float x0 = -sprite.pivot().x * w, y0 = -sprite.pivot().y * h;
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    DrawSpriteRect(sprite, objectToWorld, x0, y0, x0 + w, y0 + h, u0, v0, u1, v1, color);
}

void DrawContext::DrawSpriteRect(const Sprite& sprite, const Matrix2D& objectToWorld, float x0, float y0,
                                 float x1, float y1, float u0, float v0, float u1, float v1, Color color) const {
    if (color.a * alpha <= 0.0f) return;
    SDL_Texture* texture = TextureOf(sprite);
    if (!texture) return;
    const Texture& t = *sprite.texture();
    // Sprite-relative UVs to texture UVs (a sprite may be a part of its texture).
    const float tu = sprite.x() / t.width(), tv = sprite.y() / t.height();
    const float su = sprite.width() / t.width(), sv = sprite.height() / t.height();
    auto U = [&](float u) { return tu + u * su; };
    auto V = [&](float v) { return tv + v * sv; };
    const Matrix2D m = view * objectToWorld;
    auto P = [&](float x, float y) {
        Vector2 p = m.Apply({x, y});
        return SDL_FPoint{p.x, p.y};
    };
    // Local y is up: the top edge (y1) takes the picture's top row (v0).
    const SDL_FPoint pos[4] = {P(x0, y1), P(x1, y1), P(x1, y0), P(x0, y0)};
    const SDL_FPoint uv[4] = {{U(u0), V(v0)}, {U(u1), V(v0)}, {U(u1), V(v1)}, {U(u0), V(v1)}};
    renderer.AddQuad(texture, pos, uv, Tint(color));
}

void DrawContext::FillLocalRect(const Matrix2D& objectToWorld, float x0, float y0, float x1, float y1,
                                Color color) const {
    if (color.a * alpha <= 0.0f) return;
    const Matrix2D m = view * objectToWorld;
    auto P = [&](float x, float y) {
        Vector2 p = m.Apply({x, y});
        return SDL_FPoint{p.x, p.y};
    };
    const SDL_FPoint pos[4] = {P(x0, y1), P(x1, y1), P(x1, y0), P(x0, y0)};
    renderer.AddQuad(nullptr, pos, nullptr, Tint(color));
}

}  // namespace engine::render
