#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

/// Marks a subtree that lies over the rest of its cached group, such as an icon the player drags: it is
/// drawn after the group, over the group's pictures, instead of in its place among them, so that its moving
/// leaves the rest to come from the group's textures whole. Nothing drawn later in the group may overlap it.
class CacheOverlay final : public Component {};

}  // namespace engine::ui
