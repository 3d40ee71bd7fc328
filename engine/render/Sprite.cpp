/*
 * Builds a sprite from its texture, name, rectangle, pivot, scale and borders as given; the
 * texture is a borrowed pointer the sprite does not delete.
 */
#include "engine/render/Sprite.h"

#include <utility>

namespace engine::render {

Sprite::Sprite(Texture* texture, std::string name, float x, float y, float width, float height, Vector2 pivot,
               float pixelsPerUnit, SpriteBorder border)
    : _texture(texture),
      _name(std::move(name)),
      _x(x),
      _y(y),
      _width(width),
      _height(height),
      _pivot(pivot),
      _pixelsPerUnit(pixelsPerUnit),
      _border(border) {}

}  // namespace engine::render
