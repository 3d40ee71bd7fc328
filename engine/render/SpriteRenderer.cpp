/*
 * Passes its sprite, world matrix and tint to the DrawContext, for drawing and for the opaque
 * rectangle; with no sprite it draws nothing and reports no rectangle.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Sprite.h"

namespace engine::render {

void SpriteRenderer::Draw(const DrawContext& context) {
    if (!_sprite) return;
    context.DrawSprite(*_sprite, transform().localToWorld(), _color, _flipX, _flipY);
}

bool SpriteRenderer::OpaqueScreenRect(const DrawContext& context, RectF& out) const {
    return _sprite && context.OpaqueSpriteRect(*_sprite, transform().localToWorld(), _color, out);
}

}  // namespace engine::render
