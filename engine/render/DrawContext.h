#pragma once

#include "engine/core/Color.h"
#include "engine/core/Matrix2D.h"
#include "engine/render/Renderer.h"

namespace engine::render {

class Sprite;

/// What a renderer component needs to draw itself: the device, the view (world → screen reference pixels,
/// y down) and the alpha of the canvas groups above it.
struct DrawContext {
    Renderer& renderer;
    Matrix2D view;
    float alpha = 1.0f;

    /// `sprite` at its own size in world units (pixels ÷ pixels per unit) around its pivot, placed by
    /// `objectToWorld`.
    void DrawSprite(const Sprite& sprite, const Matrix2D& objectToWorld, Color color, bool flipX = false,
                    bool flipY = false) const;
    /// The part (u0,v0)–(u1,v1) of `sprite` (0..1 from its top-left) over the local rectangle
    /// (x0,y0)–(x1,y1) (y up) placed by `objectToWorld`.
    void DrawSpriteRect(const Sprite& sprite, const Matrix2D& objectToWorld, float x0, float y0, float x1,
                        float y1, float u0, float v0, float u1, float v1, Color color) const;
    /// A flat quad over the local rectangle.
    void FillLocalRect(const Matrix2D& objectToWorld, float x0, float y0, float x1, float y1, Color color) const;
    /// The screen rectangle of the local one when it stays axis-aligned on screen.
    bool ScreenRectOf(const Matrix2D& objectToWorld, float x0, float y0, float x1, float y1, RectF& out) const;
    /// The part (u0,v0)–(u1,v1) of `sprite` is opaque (known once its picture is uploaded).
    bool IsOpaquePart(const Sprite& sprite, float u0, float v0, float u1, float v1) const;
    /// The screen rectangle DrawSprite covers with opaque pixels, when it does: an opaque picture at full
    /// alpha, not turned.
    bool OpaqueSpriteRect(const Sprite& sprite, const Matrix2D& objectToWorld, Color color, RectF& out) const;
    /// The texture of `sprite` ready to draw, or nullptr.
    SDL_Texture* TextureOf(const Sprite& sprite) const;
    SDL_Color Tint(Color color) const;
};

}  // namespace engine::render
