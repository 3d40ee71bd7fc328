/*
 * Turns the events pushed since the last frame into the current set, so readers see one fixed
 * batch until the next BeginFrame.
 */
#include "engine/core/Input.h"

namespace engine {

void Input::BeginFrame() {
    _now.swap(_pending);
    _pending.clear();
    _backNow = _backPending;
    _backPending = false;
    _textNow = std::move(_textPending);
    // A moved-from string has an unspecified value, so it is emptied explicitly.
    _textPending.clear();
    _keysNow.swap(_keysPending);
    _keysPending.clear();
    // A Down and an Up in one batch leave _held false; that press shows only in the events.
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
    _textPending.clear();
    _textNow.clear();
    _keysPending.clear();
    _keysNow.clear();
}

}  // namespace engine
