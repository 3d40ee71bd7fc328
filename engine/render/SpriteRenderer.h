#pragma once

#include "engine/core/Color.h"
#include "engine/render/WorldRenderer.h"

namespace engine::render {

class Sprite;

/// A sprite in the world at its own size (pixels ÷ pixels per unit), tinted, optionally mirrored.
class SpriteRenderer final : public WorldRenderer {
public:
    const Sprite* sprite() const { return _sprite; }
    void SetSprite(const Sprite* sprite) { _sprite = sprite; }
    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool flipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool flipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }

    void Draw(const DrawContext& context) override;
    bool OpaqueScreenRect(const DrawContext& context, RectF& out) const override;

private:
    const Sprite* _sprite = nullptr;
    Color _color = Color::white();
    bool _flipX = false;
    bool _flipY = false;
};

}  // namespace engine::render
