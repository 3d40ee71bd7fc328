#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"

#include <fmt/format.h>

#include <string>
#include <typeinfo>

namespace TrellFramework {

/// Base of the managers of which one live instance exists. `T::Instance()` finds the one a scene holds or
/// creates it on the spot (kept across scene switches). After the app began to quit it returns nullptr.
/// Derived classes overriding OnDestroy or OnApplicationQuit must call the base's.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (applicationIsQuitting) {
            engine::Log::Info(fmt::format(
                "{} [Singleton] is already destroyed. Returning null. Please check HasInstance first before "
                "accessing instance in destructor.",
                Name()));
            return nullptr;
        }
        EnsureReset();
        if (!_instance) {
            if (T* found = engine::FindObjectOfType<T>()) _instance = found;
        }
        if (!_instance) {
            engine::GameObject* holder = engine::GameObject::Create(Name());
            _instance = holder->AddComponent<T>();
            engine::DontDestroyOnLoad(holder);
        }
        return _instance.get();
    }
    static bool IsDestroyed() { return !_instance; }
    static bool HasInstance() { return !IsDestroyed(); }

    /// Runs when the component is destroyed: the next Instance() creates a fresh one.
    virtual void HandleDestroy() {
        _instance.reset();
        engine::Log::Info(fmt::format("{} [Singleton] instance destroyed by the OnDestroy event.", Name()));
    }
    /// Runs when the app quits: from then on Instance() returns nullptr.
    virtual void HandleAppQuit() {
        _instance.reset();
        applicationIsQuitting = true;
        engine::Log::Info(fmt::format("{} [Singleton] instance destroyed by the OnApplicationQuit event.", Name()));
    }

    void OnDestroy() override { HandleDestroy(); }
    void OnApplicationQuit() override { HandleAppQuit(); }

protected:
    Singleton() { EnsureReset(); }

private:
    static std::string Name() { return engine::TypeName(typeid(T)); }
    // Class statics outlive a run: start each new Runtime clean.
    static void EnsureReset() {
        if (_resetRegistered) return;
        _resetRegistered = true;
        engine::Runtime::AddResetHook([] {
            _instance.reset();
            applicationIsQuitting = false;
        });
    }

    static inline engine::Ref<T> _instance;
    static inline bool applicationIsQuitting = false;
    static inline bool _resetRegistered = false;
};

}  // namespace TrellFramework
