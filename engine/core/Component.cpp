/*
 * Carries a component's requests to the current Runtime and its routine scheduler. Enabling and
 * disabling go through Wake and CallHook, and coroutines are started and stopped with the
 * component as their owner. Most of it relies on the game object pointer, which is set when the
 * component is attached.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"

#include <fmt/format.h>

#include <typeinfo>

namespace engine {

Component::~Component() = default;

// An override that calls this base version clears the flag too, just as a missing override does.
void Component::Update() { _wantsUpdate = false; }
void Component::FixedUpdate() { _wantsFixedUpdate = false; }
void Component::LateUpdate() { _wantsLateUpdate = false; }

Transform& Component::transform() const { return _gameObject->transform(); }

bool Component::isActiveAndEnabled() const {
    return _enabled && IsAlive() && _gameObject && _gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Runtime& runtime = Runtime::Current();
    // On an inactive object only the flag changes; no hook is called from here.
    if (!_gameObject->activeInHierarchy()) return;
    if (enabled) {
        runtime.Wake(this);
    } else if (_enableCalled) {
        // Cleared before the hook runs, so disabling or deactivating again from inside OnDisable
        // doesn't call it twice.
        _enableCalled = false;
        runtime.CallHook(this, "OnDisable", [this] { OnDisable(); });
    }
}

RoutineHandle Component::StartCoroutine(Routine routine, std::string name) {
    if (!_gameObject->activeInHierarchy() || !IsAlive()) {
        Log::Error(fmt::format("Coroutine '{}' couldn't be started because the game object '{}' is inactive", name,
                               _gameObject->name()));
        return {};
    }
    return Runtime::Current().Scheduler().Start(this, std::move(routine), std::move(name));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    auto record = handle.Lock();
    // A handle to a finished routine, or to one owned by another component, is ignored.
    if (record && record->owner == this) Runtime::Current().Scheduler().Stop(record);
}

void Component::StopCoroutine(std::string_view name) { Runtime::Current().Scheduler().StopByName(this, name); }

void Component::StopAllCoroutines() { Runtime::Current().Scheduler().StopAll(this); }

std::string Component::TypeName() const { return engine::TypeName(typeid(*this)); }

}  // namespace engine
