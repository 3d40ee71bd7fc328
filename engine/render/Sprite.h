#pragma once

#include "engine/core/Vector2.h"

#include <string>

namespace engine::render {

class Texture;

/// Insets of a 9-sliced frame, in reference pixels of the picture.
struct SpriteBorder {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool IsZero() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
};

/// A rectangle of a texture with a pivot and, for frames, slice borders. Sprites are owned by the
/// SpriteAtlas for the whole run, so game data may hold `const Sprite*` freely.
class Sprite final {
public:
    Sprite(Texture* texture, std::string name, float x, float y, float width, float height, Vector2 pivot,
           float pixelsPerUnit, SpriteBorder border);

    Texture* texture() const { return _texture; }
    const std::string& name() const { return _name; }
    /// Placement inside the texture, reference pixels, origin top-left.
    float x() const { return _x; }
    float y() const { return _y; }
    float width() const { return _width; }
    float height() const { return _height; }
    /// 0..1 from the bottom-left; (0.5, 0.5) by default.
    Vector2 pivot() const { return _pivot; }
    /// Pixels per world unit (100: one unit is 100 UI units).
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    const SpriteBorder& border() const { return _border; }

private:
    Texture* _texture;
    std::string _name;
    float _x, _y, _width, _height;
    Vector2 _pivot;
    float _pixelsPerUnit;
    SpriteBorder _border;
};

}  // namespace engine::render
