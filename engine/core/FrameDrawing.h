#pragma once

#include <functional>

namespace engine {

/// Whether this run's frames are drawn. A headless run draws none but those a screenshot asks for, so work
/// that only changes what a frame would show (following a target, looks, layout) may wait for the next
/// drawing: such work leaves a catch-up, and every drawing runs the catch-ups first. Reset to "drawn" for
/// each Runtime.
class FrameDrawing final {
public:
    /// True unless the app said its frames go undrawn.
    static bool Drawn() { return _drawn; }
    static void SetDrawn(bool drawn) {
        _drawn = drawn;
        if (!drawn) _behind = true;
    }

    using CatchUpId = int;
    /// `catchUp` runs before each drawing until removed; remove it before what it touches goes.
    static CatchUpId AddCatchUp(std::function<void()> catchUp);
    static void RemoveCatchUp(CatchUpId id);
    /// Called by whatever draws a frame, before drawing it. Nothing to do while every frame is drawn.
    static void BeforeDraw();

    /// For the Runtime: frames drawn, no catch-ups.
    static void Reset();

private:
    static inline bool _drawn = true;
    static inline bool _behind = false;  // frames went undrawn since the last catch-up
};

}  // namespace engine
