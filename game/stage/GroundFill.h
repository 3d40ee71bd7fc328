#pragma once

#include "engine/core/Color.h"
#include "engine/render/WorldRenderer.h"

/// A flat rectangle of colour in the world: the soil that goes on below the background pictures when the
/// camera dips with the hero. Its top edge is at the object's origin.
class GroundFill final : public engine::render::WorldRenderer {
public:
    float width = 72.3f;
    float depth = 16.0f;
    engine::Color color = engine::Color::black();

    void Draw(const engine::render::DrawContext& context) override;
    bool OpaqueScreenRect(const engine::render::DrawContext& context, engine::render::RectF& out) const override;
};
