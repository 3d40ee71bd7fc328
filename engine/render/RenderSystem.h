#pragma once

#include "engine/core/Color.h"

namespace engine::render {

class Renderer;

/// Draws one frame of whatever is alive: the world pass through the main camera, then every overlay
/// (canvas) in order. Runs in the Render phase, after the frame's destructions and scene switch.
class RenderSystem final {
public:
    /// Draws into `renderer` (not presented). The clear colour is the main camera's background.
    static void RenderFrame(Renderer& renderer);
    /// The renderer the running app draws with, if any (set by the app; widgets use it to measure pixels).
    static Renderer* Current();
    static void SetCurrent(Renderer* renderer);
};

}  // namespace engine::render
