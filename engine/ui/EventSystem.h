#pragma once

#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/ui/PointerEventData.h"

#include <map>
#include <memory>

namespace engine::ui {

/// Turns the frame's pointer events into widget events on the top-most hit graphic (canvases in draw order,
/// later siblings on top), once per frame in the Input phase. Per pointer:
///   down → OnPointerDown (and OnInitializePotentialDrag);
///   move beyond the drag threshold → OnBeginDrag, then OnDrag on every move (the pressed object, if
///   another, gets OnPointerUp and no click);
///   up → OnPointerUp, OnPointerClick (same object, no drag), OnDrop on the object under the pointer,
///   then OnEndDrag on the dragged object.
/// The wheel goes to the IScrollHandler under the pointer.
class EventSystem final {
public:
    /// The event system of the running Runtime, made on first use.
    static EventSystem& Current();

    /// Reference pixels the pointer must travel before a drag starts.
    float dragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float px) { _dragThreshold = px; }

    /// The top-most object under a screen point that takes hits (nullptr: none).
    GameObject* RaycastTop(Vector2 screen) const;
    /// Handles one pointer event now (the Input phase calls this for each event of the frame).
    void Dispatch(const PointerEvent& e);

    GameObject* currentSelectedGameObject() const { return _selected.get(); }
    void SetSelectedGameObject(GameObject* object);
    /// Whether a pointer is over a UI object that takes hits.
    bool IsPointerOverGameObject(int pointerId = 0) const;

    /// The first object from `object` upwards with an enabled component implementing H, or nullptr.
    template <class H>
    static GameObject* GetEventHandler(GameObject* object);
    /// Calls `f` on every enabled H of `object`, catching and logging what they throw. False if none.
    template <class H, class F>
    static bool Execute(GameObject* object, F&& f);

private:
    EventSystem();
    void Process();
    PointerEventData& DataFor(int pointerId);
    void UpdateHover(PointerEventData& data, GameObject* hit);
    static void LogHandlerError(const GameObject& object, const char* what);

    float _dragThreshold = 12.0f;
    std::map<int, PointerEventData> _pointers;
    Ref<GameObject> _selected;
    Runtime::HookId _hook = 0;
};

}  // namespace engine::ui

#include "engine/core/GameObject.h"

template <class H>
engine::GameObject* engine::ui::EventSystem::GetEventHandler(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent())
        for (const auto& c : o->components())
            if (ComponentAs<H>(c.get()) && c->isActiveAndEnabled()) return o;
    return nullptr;
}

template <class H, class F>
bool engine::ui::EventSystem::Execute(GameObject* object, F&& f) {
    if (!object) return false;
    bool any = false;
    Ref<GameObject> alive(object);
    const std::size_t n = object->components().size();
    for (std::size_t i = 0; i < n && alive && i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        H* handler = ComponentAs<H>(c);
        if (!handler || !c->isActiveAndEnabled()) continue;
        any = true;
        try {
            f(*handler);
        } catch (const std::exception& e) {
            LogHandlerError(*object, e.what());
        }
    }
    return any;
}
