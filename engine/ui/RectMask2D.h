#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

/// Clips everything below it to its rectangle, for drawing and for the pointer (a scroll view's viewport).
class RectMask2D final : public Component {};

}  // namespace engine::ui
