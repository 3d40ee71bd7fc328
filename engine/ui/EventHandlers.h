#pragma once

namespace engine::ui {

struct PointerEventData;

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
