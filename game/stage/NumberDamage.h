#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine::render {
class Sprite;
}
namespace engine::ui {
class Image;
}

/// A damage number made of digit pictures: image 0 shows the units, 1 the tens, and so on.
class NumberDamage final : public engine::Component {
public:
    NumberDamage() = default;
    explicit NumberDamage(int value) : damage(value) {}

    /// Ten digit pictures, index = digit.
    std::vector<const engine::render::Sprite*> _sprites;
    std::vector<engine::Ref<engine::ui::Image>> _images;
    int damage = 0;
    /// When above 0, the digits shown are laid out centred this far apart (UI units).
    float digitSpacing = 0;

    void SetData(int value);
};
