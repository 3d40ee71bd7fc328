#pragma once

#include "engine/core/Color.h"

#include <string>

namespace engine::anim {

/// A place in the draw order (back to front) where one attachment of a bone shows.
struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color color;
    std::string attachment;  ///< the setup attachment; empty: none
};

}  // namespace engine::anim
