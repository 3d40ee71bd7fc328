#pragma once

#include <string>

namespace engine::anim {

/// A bone of the setup pose: placed relative to its parent (world units, degrees counter-clockwise).
struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  ///< always before the bone itself
    float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
};

}  // namespace engine::anim
