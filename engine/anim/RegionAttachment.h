#pragma once

#include "engine/core/Matrix2D.h"
#include "engine/core/Vector2.h"

#include <array>
#include <string>

namespace engine::anim {

/// A picture from the art (by art id) placed on a bone: offset, rotation, size in world units and scale.
struct RegionAttachment {
    std::string name;
    std::string image;  ///< art id, e.g. "hero/cape"
    float x = 0.0f, y = 0.0f, rotation = 0.0f, width = 1.0f, height = 1.0f, scaleX = 1.0f, scaleY = 1.0f;
    /// Corners in the bone's space, computed at load: bottom-left, bottom-right, top-right, top-left.
    std::array<Vector2, 4> corners{};
    /// Its placement on the bone (offset, rotation, scale), computed at load.
    Matrix2D local;

    void ComputeCorners();
};

}  // namespace engine::anim
