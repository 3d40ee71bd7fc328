#pragma once

#include "engine/core/Vector2.h"

#include <string>
#include <string_view>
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

/// Editing keys for text fields (typed characters come as text).
enum class EditKey { Backspace, Delete, Return, Left, Right, Home, End };

/// What the player did this frame. The platform pushes events as they arrive; the frame loop makes them
/// current at the start of each frame. Tests push events the same way.
class Input final {
public:
    /// The phone's back button (Escape on the desktop) was released this frame.
    static bool BackReleasedThisFrame() { return _backNow; }
    static const std::vector<PointerEvent>& PointerEvents() { return _now; }
    static Vector2 PointerPosition() { return _position; }
    static bool PointerHeld() { return _held; }

    static void PushPointer(const PointerEvent& e) { _pending.push_back(e); }
    static void PushBackReleased() { _backPending = true; }

    /// Text typed this frame (UTF-8) and the editing keys pressed, for the focused text field.
    static const std::string& TextThisFrame() { return _textNow; }
    static const std::vector<EditKey>& EditKeysThisFrame() { return _keysNow; }
    static void PushText(std::string_view utf8) { _textPending += utf8; }
    static void PushEditKey(EditKey key) { _keysPending.push_back(key); }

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
    static inline std::string _textPending, _textNow;
    static inline std::vector<EditKey> _keysPending, _keysNow;
};

}  // namespace engine
