#include "engine/core/Input.h"

namespace engine {

void Input::BeginFrame() {
    _now.swap(_pending);
    _pending.clear();
    _backNow = _backPending;
    _backPending = false;
    for (const PointerEvent& e : _now) {
        if (e.phase != PointerPhase::Wheel) _position = e.position;
        if (e.phase == PointerPhase::Down) _held = true;
        if (e.phase == PointerPhase::Up) _held = false;
    }
}

void Input::Reset() {
    _pending.clear();
    _now.clear();
    _backPending = _backNow = false;
    _position = {};
    _held = false;
}

}  // namespace engine
