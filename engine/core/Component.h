#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Runtime;
class RoutineScheduler;

/// A behaviour attached to a GameObject. Override the hooks you need; each says when the engine calls it.
/// Exceptions thrown from a hook are logged with the component's name and end that call only.
class Component : public Object {
public:
    ~Component() override;

    /// Once, when the component first comes alive on an active object (after a whole template is built).
    virtual void Awake() {}
    /// After Awake, and on every later activation of the object or enabling of the component.
    virtual void OnEnable() {}
    /// Once, just before the first FixedUpdate or Update — not at creation, so creators can fill fields first.
    virtual void Start() {}
    /// Every frame while active and enabled.
    virtual void Update();
    /// Every physics step (Time::fixedDeltaTime) while active and enabled.
    virtual void FixedUpdate();
    /// Every frame after routines and tweens.
    virtual void LateUpdate();
    /// On deactivation or disabling, and before OnDestroy.
    virtual void OnDisable() {}
    /// At the end of the frame Destroy was called in, when the component had come alive.
    virtual void OnDestroy() {}
    /// The app lost (false) or regained (true) focus, or was minimised / restored.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    /// The app is quitting; runs before every component is destroyed.
    virtual void OnApplicationQuit() {}

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    /// Runs the routine's first step now; it then resumes after its waits while the object stays active.
    /// Refused (logged, empty handle) when the object is inactive.
    RoutineHandle StartCoroutine(Routine routine, std::string name = {});
    void StopCoroutine(const RoutineHandle& handle);
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;

    /// The class name as the type information prints it, with "." between namespaces.
    std::string TypeName() const;
    /// The component's own class, stored when it was attached (look-ups compare it instead of casting).
    const std::type_info& type() const { return _type ? *_type : typeid(*this); }

protected:
    Component() = default;
    /// Says that this component's LateUpdate only changes what a frame shows: while frames go undrawn
    /// it runs once before each drawing instead of every frame. Call from the constructor.
    void MarkLateUpdateAsLook() { _lateUpdateIsLook = true; }

private:
    friend class GameObject;
    friend class Runtime;
    friend class RoutineScheduler;

    GameObject* _gameObject = nullptr;
    const std::type_info* _type = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _started = false;
    bool _startQueued = false;
    bool _destroyQueued = false;
    bool _wantsUpdate = true;  // the base hooks clear these, so empty hooks cost nothing after one call
    bool _wantsFixedUpdate = true;
    bool _wantsLateUpdate = true;
    bool _lateUpdateIsLook = false;
    int _routineCount = 0;
    std::size_t _slot = 0;  // index in the runtime's creation-order list
    std::size_t _passSlot[3] = {0, 0, 0};  // index in each per-frame pass list
};

/// `c` as a T (a class or interface it derives from), or null. Whether a component's class is a T, and
/// where the T sits inside it, is found by one dynamic_cast per class and remembered: look-ups on the
/// frame's paths compare the stored type only.
template <class T>
T* ComponentAs(Component* c) {
    if (!c) return nullptr;
    constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    thread_local std::vector<std::pair<const std::type_info*, std::ptrdiff_t>> known;
    const std::type_info* type = &c->type();
    for (const auto& [t, offset] : known)
        if (t == type) return offset == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
    T* t = dynamic_cast<T*>(c);
    known.emplace_back(type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNotA);
    return t;
}
template <class T>
const T* ComponentAs(const Component* c) {
    return ComponentAs<T>(const_cast<Component*>(c));
}

}  // namespace engine

#include "engine/core/GameObject.h"

template <class T>
T* engine::Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
