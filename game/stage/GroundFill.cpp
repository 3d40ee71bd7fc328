#include "game/stage/GroundFill.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"

void GroundFill::Draw(const engine::render::DrawContext& context) {
    if (color.a <= 0) return;
    context.FillLocalRect(transform().localToWorld(), -width * 0.5f, -depth, width * 0.5f, 0.0f, color);
}
