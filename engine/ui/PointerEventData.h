#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

/// One pointer (the mouse or a finger) as the handlers see it. Positions and deltas are in screen reference
/// pixels (1080 × 1920, y down); divide a delta by the canvas's scale factor for UI units, and flip its y
/// for UI space (y up) — UiDelta() does both.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;  // wheel lines, y positive away from the user

    Ref<GameObject> pointerEnter;     // under the pointer now
    Ref<GameObject> pointerPress;     // the object that took the press
    Ref<GameObject> rawPointerPress;  // the object hit by the press
    Ref<GameObject> pointerDrag;      // the object being dragged, or to be dragged
    Ref<GameObject> pointerCurrentRaycast;

    bool pressed = false;  // between down and up
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = -1.0;

    /// The delta in UI units with y up, for a canvas of the given scale factor.
    Vector2 UiDelta(float scaleFactor = 1.0f) const { return Vector2{delta.x, -delta.y} / scaleFactor; }
};

}  // namespace engine::ui
