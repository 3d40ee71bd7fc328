/*
 * Carries each pointer event of the frame to the handlers on the objects under that pointer.
 * Current() builds the instance, whose Input hook runs Process; Process hands the events to
 * Dispatch one at a time, and Dispatch raycasts, updates the hover chain and then runs the press,
 * drag and release steps. Those steps share one PointerEventData per pointer id: Down writes the
 * targets that Move and Up read later. Targets are found by climbing parents with GetEventHandler
 * and called through Execute, which logs what a handler throws.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

#include <fmt/format.h>

#include <vector>

namespace engine::ui {
namespace {

// Stays empty until Current() fills it, so the hooks can ask for the instance without creating
// one.
std::unique_ptr<EventSystem>& Instance() {
    static std::unique_ptr<EventSystem> instance;
    return instance;
}

// Two clicks within this time count as a double click.
constexpr double kMultiClickTime = 0.3;

}  // namespace

EventSystem& EventSystem::Current() {
    // Outlives the instance: a rebuilt EventSystem must not add a second reset hook.
    static bool resetRegistered = false;
    if (!resetRegistered) {
        resetRegistered = true;
        // A new Runtime means a new frame loop: the old instance's hook and state belong to the old one.
        Runtime::AddResetHook([] { Instance().reset(); });
    }
    auto& instance = Instance();
    // The constructor is private, so std::make_unique could not call it.
    if (!instance) instance.reset(new EventSystem());
    return *instance;
}

EventSystem::EventSystem() {
    // Looks the instance up on each call instead of capturing this, so a hook that runs after a
    // reset finds null and does nothing.
    _hook = Runtime::Current().AddPhaseHook(FramePhase::Input, [] {
        if (Instance()) Instance()->Process();
    });
}

// Kept out of the header so that the Execute template needs neither Log nor fmt there.
void EventSystem::LogHandlerError(const GameObject& object, const char* what) {
    Log::Error(fmt::format("Exception in a UI event handler on {}: {}", object.name(), what));
}

void EventSystem::Process() {
    // The list may not change while we walk it: handlers only inject for the next frame.
    const std::vector<PointerEvent> events = Input::PointerEvents();
    // Events run one by one in list order, so a press and release that arrive in the same frame
    // still make a click.
    for (const PointerEvent& e : events) Dispatch(e);
}

// Makes the record when an id is first seen. A std::map does not move its elements, so the
// reference Dispatch holds survives new ids being added.
PointerEventData& EventSystem::DataFor(int pointerId) {
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end()) {
        it = _pointers.emplace(pointerId, PointerEventData{}).first;
        it->second.pointerId = pointerId;
    }
    return it->second;
}

GameObject* EventSystem::RaycastTop(Vector2 screen) const {
    std::vector<Canvas*> canvases = Canvas::AllInDrawOrder();
    std::vector<RaycastResult> hits;
    // Walks the canvases from the last drawn to the first and stops at the first one with a hit.
    // Within a canvas the last hit counts as the top one, so Raycast has to append in draw order.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        hits.clear();
        (*it)->Raycast(screen, hits);
        if (!hits.empty()) return hits.back().gameObject;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = _pointers.find(pointerId);
    // Reports the hover left by the last UpdateHover; an id never seen gives false and gets no
    // record.
    return it != _pointers.end() && it->second.pointerEnter;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = _selected.get();
    if (old == object) return;
    // Stored before the handlers run: they already see the new selection, and a handler that
    // selects the same object again returns at the check above. Null clears the selection.
    _selected = object;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (object) Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

// Tells just the objects whose hover state changes. With A and B both children of Panel, moving
// from A to B sends exit to A and enter to B, while Panel, the common ancestor, hears nothing.
void EventSystem::UpdateHover(PointerEventData& data, GameObject* hit) {
    GameObject* old = data.pointerEnter.get();
    if (old == hit) return;
    // Exit the old chain up to the common ancestor, enter the new one below it.
    auto isAncestorOf = [](GameObject* a, GameObject* b) {
        // Starts at b itself, so an object counts as its own ancestor; moving from a parent to its
        // child sends the parent no exit.
        for (GameObject* o = b; o; o = o->parent())
            if (o == a) return true;
        return false;
    };
    GameObject* common = nullptr;
    for (GameObject* o = old; o && !common; o = o->parent())
        if (hit && isAncestorOf(o, hit)) common = o;
    // Exits run from the innermost object outwards. With no hit, common is null and the exits go
    // up to the root.
    for (GameObject* o = old; o && o != common; o = o->parent())
        Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    // Changed between the two passes: exit handlers still see the old object, enter handlers the
    // new one.
    data.pointerEnter = hit;
    std::vector<GameObject*> chain;
    for (GameObject* o = hit; o && o != common; o = o->parent()) chain.push_back(o);
    // The chain was collected upwards, so walking it backwards enters parents before their
    // children.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        Execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::Dispatch(const PointerEvent& e) {
    PointerEventData& data = DataFor(e.pointerId);
    // The wheel returns early and leaves position, hover and press state as they were. scrollDelta
    // holds a value just while the handlers run.
    if (e.phase == PointerPhase::Wheel) {
        data.scrollDelta = {0.0f, e.wheel};
        GameObject* hit = RaycastTop(e.position);
        if (GameObject* target = GetEventHandler<IScrollHandler>(hit))
            Execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.OnScroll(data); });
        data.scrollDelta = {};
        return;
    }

    // A new press counts no travel from where the pointer was last seen: a finger lifted at x = 10
    // and put down at x = 300 gives the hover handlers a delta of 0, not 290.
    data.delta = data.pressed || e.phase != PointerPhase::Down ? e.position - data.position : Vector2{};
    data.position = e.position;
    GameObject* hit = RaycastTop(e.position);
    data.pointerCurrentRaycast = hit;
    UpdateHover(data, hit);

    switch (e.phase) {
        case PointerPhase::Down: {
            data.delta = {};
            data.pressed = true;
            data.pressPosition = e.position;
            data.eligibleForClick = true;
            data.dragging = false;
            // Set back on each press before handlers receive the data; when it is false, Move
            // begins the drag without the distance test.
            data.useDragThreshold = true;
            data.rawPointerPress = hit;

            // A press where nothing up the chain takes selection passes null and so clears the
            // current one.
            SetSelectedGameObject(GetEventHandler<ISelectHandler>(hit));
            GameObject* pressed = GetEventHandler<IPointerDownHandler>(hit);
            if (pressed) {
                Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
            } else {
                // An object that handles just clicks still becomes the pressed one, which Up needs
                // for its comparison with the click target.
                pressed = GetEventHandler<IPointerClickHandler>(hit);
            }
            const double now = Time::unscaledTime;
            if (pressed && pressed == data.pointerPress.get() && now - data.clickTime < kMultiClickTime)
                ++data.clickCount;
            else
                data.clickCount = 1;
            data.clickTime = now;
            data.pointerPress = pressed;

            // Looked up apart from the pressed object, so a button inside a list can be pressed
            // while the list is what would be dragged.
            data.pointerDrag = GetEventHandler<IDragHandler>(hit);
            if (GameObject* drag = data.pointerDrag.get())
                Execute<IInitializePotentialDragHandler>(
                    drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
            break;
        }
        case PointerPhase::Move: {
            if (!data.pressed) break;
            GameObject* drag = data.pointerDrag.get();
            if (!drag) break;
            if (!data.dragging) {
                // Straight distance from the press point, not the path travelled. With the
                // threshold at 12, a press at (100, 100) moved to (106, 108) is 10 away and waits;
                // at (109, 112) it is 15 away and the drag begins.
                const float moved = (data.position - data.pressPosition).magnitude();
                if (data.useDragThreshold && moved < _dragThreshold) break;
                Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
                data.dragging = true;
                // A drag of something else (a list under a button) releases the button without a click.
                if (GameObject* press = data.pointerPress.get(); press && press != drag) {
                    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
                    data.eligibleForClick = false;
                    data.pointerPress = nullptr;
                    data.rawPointerPress = nullptr;
                }
            }
            // Read again because the handlers above may have changed it. The move that begins a
            // drag also delivers its first OnDrag.
            if ((drag = data.pointerDrag.get()))
                Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
            break;
        }
        case PointerPhase::Up: {
            if (!data.pressed) break;
            data.pressed = false;
            GameObject* press = data.pointerPress.get();
            if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(hit);
            // Read again after OnPointerUp. Releasing over an object with another click target
            // gives no click.
            if ((press = data.pointerPress.get()) && press == clickTarget && data.eligibleForClick)
                Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
            // The drop reaches the object under the pointer before the dragged object hears the drag end.
            if (data.dragging && data.pointerDrag) {
                if (GameObject* dropTarget = GetEventHandler<IDropHandler>(data.pointerCurrentRaycast.get()))
                    Execute<IDropHandler>(dropTarget, [&](IDropHandler& h) { h.OnDrop(data); });
            }
            if (data.dragging)
                if (GameObject* drag = data.pointerDrag.get())
                    Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
            // Cleared last, so the drop and end-drag handlers still find the dragged object and
            // the dragging flag in the data.
            data.eligibleForClick = false;
            data.pointerPress = nullptr;
            data.rawPointerPress = nullptr;
            data.pointerDrag = nullptr;
            data.dragging = false;
            // A finger that lifts is no longer over anything.
            if (e.pointerId != 0) UpdateHover(data, nullptr);
            break;
        }
        // Not reached, since the wheel returned before the switch.
        case PointerPhase::Wheel: break;
    }
}

}  // namespace engine::ui
