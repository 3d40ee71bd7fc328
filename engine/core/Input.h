#pragma once

#include "engine/core/Vector2.h"

#include <vector>

namespace engine {

enum class PointerPhase { Down, Move, Up, Wheel };

/// One pointer event, in canvas reference pixels (1080 × 1920, origin top-left, y down).
struct PointerEvent {
    PointerPhase phase = PointerPhase::Move;
    Vector2 position;
    int pointerId = 0;
    float wheel = 0.0f;  // lines scrolled, positive away from the user
};

/// What the player did this frame. The platform pushes events as they arrive; the frame loop makes them
/// current at the start of each frame. Tests inject the same way.
class Input final {
public:
    /// The phone's back button (Escape on the desktop) was released this frame.
    static bool BackReleasedThisFrame() { return _backNow; }
    static const std::vector<PointerEvent>& PointerEvents() { return _now; }
    static Vector2 PointerPosition() { return _position; }
    static bool PointerHeld() { return _held; }

    static void PushPointer(const PointerEvent& e) { _pending.push_back(e); }
    static void PushBackReleased() { _backPending = true; }
    static void InjectPointer(const PointerEvent& e) { PushPointer(e); }
    static void InjectBack() { PushBackReleased(); }

    /// Called by the frame loop.
    static void BeginFrame();
    static void Reset();

private:
    static inline std::vector<PointerEvent> _pending;
    static inline std::vector<PointerEvent> _now;
    static inline bool _backPending = false;
    static inline bool _backNow = false;
    static inline Vector2 _position;
    static inline bool _held = false;
};

}  // namespace engine
