#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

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

// Handler interfaces: a component implements the ones it wants; the event goes to the first object
// from the hit object upwards that has an enabled handler.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    /// To the object that took the press, on release (or when a drag of another object starts).
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    /// After OnPointerUp, when released over the pressed object without a drag having started.
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    /// After the drop has been delivered to the object under the pointer.
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    /// Something dragged was released over this object (data.pointerDrag is the dragged object); runs
    /// before the dragged object's OnEndDrag.
    virtual void OnDrop(PointerEventData& data) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace engine::ui
