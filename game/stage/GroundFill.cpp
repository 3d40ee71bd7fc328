/*
 * Fills a rectangle centred on the object's x and reports the screen area it hides.
 */
#include "game/stage/GroundFill.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"

void GroundFill::Draw(const engine::render::DrawContext& context) {
    if (color.a <= 0) return;
    context.FillLocalRect(transform().localToWorld(), -width * 0.5f, -depth, width * 0.5f, 0.0f, color);
}

bool GroundFill::OpaqueScreenRect(const engine::render::DrawContext& context, engine::render::RectF& out) const {
    // Anything less than full alpha lets the things behind show through, so no opaque area is
    // reported.
    if (color.A8() != 255 || context.alpha < 1.0f) return false;
    return context.ScreenRectOf(transform().localToWorld(), -width * 0.5f, -depth, width * 0.5f, 0.0f, out);
}
