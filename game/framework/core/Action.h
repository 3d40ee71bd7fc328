#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <functional>
#include <utility>

namespace TrellFramework {

/// A callback without arguments that knows what it calls: two actions are equal when they call the same
/// method on the same target object, so a list of them can refuse duplicates and remove one by value.
/// The target is held weakly: once it is destroyed the action reads as dead and calling it does nothing.
class Action final {
public:
    Action() = default;

    /// `Method` called on `target` (virtually, when it is a virtual member).
    template <auto Method, class T>
    static Action Bind(T& target) {
        T* self = &target;
        return Action(target, &MethodKey<Method, T>, [self] { (self->*Method)(); });
    }

    /// A callback on `target` told apart from the target's other actions by `key` (the address of
    /// something unique to what it does).
    static Action Make(engine::Object& target, const void* key, std::function<void()> call) {
        return Action(target, key, std::move(call));
    }

    /// Set and its target still alive.
    bool IsAlive() const { return _call && _target; }
    explicit operator bool() const { return static_cast<bool>(_call); }

    /// Runs the callback unless its target has died.
    void operator()() const {
        if (IsAlive()) _call();
    }

    friend bool operator==(const Action& a, const Action& b) {
        return a._key == b._key && a._target.get() == b._target.get();
    }

private:
    Action(engine::Object& target, const void* key, std::function<void()> call)
        : _target(&target), _key(key), _call(std::move(call)) {}

    // One address per bound method (a variable, so no linker can fold two of them into one).
    template <auto Method, class T>
    static inline const char MethodKey = 0;

    engine::Ref<engine::Object> _target;
    const void* _key = nullptr;
    std::function<void()> _call;
};

}  // namespace TrellFramework
