/*
 * Turns object paths into screen points and queues pointer events there through Input. The action
 * methods resolve their paths with Target, which logs and gives nothing on failure, and they queue
 * events only after that has succeeded. A refused action therefore leaves no half-finished press
 * behind. The events are only queued here, so their effect shows once the event system has run.
 */
#include "engine/ui/UiTestDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

namespace engine::ui {
namespace {

GameObject* Find(std::string_view path, const char* action) {
    GameObject* object = FindGameObject(path);
    if (!object) {
        Log::Warning(fmt::format("{}: no object at '{}'", action, path));
        return nullptr;
    }
    if (!object->activeInHierarchy()) {
        Log::Warning(fmt::format("{}: '{}' is not active", action, path));
        return nullptr;
    }
    return object;
}

// Walks up from the top-most hit, so a hit on a child counts for its parent: with a label on top
// of a button, the label is hit first and the next step finds the button.
bool Reaches(const GameObject& target, Vector2 at) {
    for (GameObject* o = UiTestDriver::HitAt(at); o; o = o->parent())
        if (o == &target) return true;
    return false;
}

void Push(PointerPhase phase, Vector2 at) {
    Input::PushPointer({phase, at, UiTestDriver::kPointerId, 0.0f});
}

// With mustReach false a covered object is still accepted, but it must exist, be active and sit
// under a canvas.
std::optional<Vector2> Target(std::string_view path, const char* action, bool mustReach) {
    GameObject* object = Find(path, action);
    if (!object) return std::nullopt;
    std::optional<Vector2> at = UiTestDriver::ScreenPointOf(*object);
    if (!at) {
        Log::Warning(fmt::format("{}: '{}' is not under a canvas", action, path));
        return std::nullopt;
    }
    if (mustReach && !Reaches(*object, *at)) {
        GameObject* hit = UiTestDriver::HitAt(*at);
        Log::Warning(fmt::format("{}: '{}' is covered by '{}'", action, path, hit ? hit->name() : "nothing that takes hits"));
        return std::nullopt;
    }
    return at;
}

}  // namespace

std::optional<Vector2> UiTestDriver::ScreenPointOf(const GameObject& object) {
    Canvas* canvas = object.GetComponentInParent<Canvas>();
    if (!canvas) return std::nullopt;
    // The canvas follows the camera before its view matrix is read, as HitAt also does, so the
    // point and the raycast use the same view.
    canvas->FollowCamera();
    const RectTransform* rt = RectTransform::Of(object);
    // An object without a RectTransform is aimed at through its local origin.
    const Vector2 local = rt ? rt->rect().center() : Vector2{};
    return (canvas->ViewMatrix() * object.transform().localToWorld()).Apply(local);
}

std::optional<Vector2> UiTestDriver::ScreenPointOf(std::string_view path) {
    GameObject* object = FindGameObject(path);
    return object ? ScreenPointOf(*object) : std::nullopt;
}

GameObject* UiTestDriver::HitAt(Vector2 screen) {
    for (Canvas* c : Canvas::AllInDrawOrder()) c->FollowCamera();
    return EventSystem::Current().RaycastTop(screen);
}

// Makes the same checks as Target but logs nothing, so a test can poll it.
bool UiTestDriver::IsClickable(std::string_view path) {
    GameObject* object = FindGameObject(path);
    if (!object || !object->activeInHierarchy()) return false;
    std::optional<Vector2> at = ScreenPointOf(*object);
    return at && Reaches(*object, *at);
}

bool UiTestDriver::Click(std::string_view path) {
    std::optional<Vector2> at = Target(path, "Click", true);
    if (!at) return false;
    Push(PointerPhase::Down, *at);
    Push(PointerPhase::Up, *at);
    return true;
}

bool UiTestDriver::Press(std::string_view path) {
    std::optional<Vector2> at = Target(path, "Press", true);
    if (!at) return false;
    Push(PointerPhase::Down, *at);
    return true;
}

bool UiTestDriver::Release(std::string_view path) {
    // Reaching the object is not required, so a press can be let go even when something now covers
    // it.
    std::optional<Vector2> at = Target(path, "Release", false);
    if (!at) return false;
    Push(PointerPhase::Up, *at);
    return true;
}

bool UiTestDriver::Drag(std::string_view from, std::string_view to, int steps) {
    std::optional<Vector2> a = Target(from, "Drag", true);
    // Both ends are resolved before the check, so each failing path gets its own warning. The drop
    // point may be covered.
    std::optional<Vector2> b = Target(to, "Drag", false);
    if (!a || !b) return false;
    // At least one step keeps the division below away from zero and guarantees a move before the
    // release.
    steps = steps < 1 ? 1 : steps;
    Push(PointerPhase::Down, *a);
    for (int i = 1; i <= steps; ++i) Push(PointerPhase::Move, *a + (*b - *a) * (static_cast<float>(i) / steps));
    Push(PointerPhase::Up, *b);
    return true;
}

bool UiTestDriver::DragBy(std::string_view path, Vector2 delta, int steps) {
    std::optional<Vector2> a = Target(path, "Drag", true);
    if (!a) return false;
    steps = steps < 1 ? 1 : steps;
    Push(PointerPhase::Down, *a);
    // With delta (60, 0) and 6 steps the moves land at offsets 10, 20 and so on up to 60, so the
    // last one is already at the release point.
    for (int i = 1; i <= steps; ++i) Push(PointerPhase::Move, *a + delta * (static_cast<float>(i) / steps));
    Push(PointerPhase::Up, *a + delta);
    return true;
}

bool UiTestDriver::Scroll(std::string_view path, float lines) {
    std::optional<Vector2> at = Target(path, "Scroll", false);
    if (!at) return false;
    // The move puts the pointer over the object before the wheel event arrives.
    Push(PointerPhase::Move, *at);
    Input::PushPointer({PointerPhase::Wheel, *at, kPointerId, lines});
    return true;
}

}  // namespace engine::ui
