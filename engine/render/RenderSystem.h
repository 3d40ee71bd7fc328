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
    /// On (the default), the world is not drawn under opaque panels and the clear is left out under opaque
    /// pictures. Off, everything is drawn: the frame must come out the same (tests and benchmarks compare).
    static void SetCulling(bool on);
};

}  // namespace engine::render
