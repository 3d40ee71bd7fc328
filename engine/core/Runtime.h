#pragma once

#include "engine/core/Clock.h"
#include "engine/core/FrameCatchUp.h"
#include "engine/core/PlaceBits.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Transform;
struct Prefab;

/// Points of the frame where engine systems (input routing, tweens, rendering) plug in. `Away` is no part
/// of a frame: it runs about once a second while the window is unfocused or minimised and nothing else
/// ticks (what must go on in the background, such as reminders).
enum class FramePhase { Input, AfterFixedStep, Tweens, EndOfFrame, Render, Away };

/// The frame loop and the owner of everything alive: scenes, components in creation order, routines.
/// One exists at a time; Runtime::Current() reaches it.
///
/// A frame: input → fixed steps (each: Start of new components, FixedUpdate, fixed-step routine waits) →
/// Start → Update → routines → tweens → LateUpdate → deferred destruction → scene switch → render.
class Runtime final {
public:
    explicit Runtime(std::unique_ptr<Clock> clock);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    static Runtime& Current();
    static bool HasCurrent();

    /// Plays one frame.
    void Tick();
    /// While the app is away: no frame, only the Away hooks, with the real time brought up to date.
    void TickAway();
    Clock& clock() { return *_clock; }
    RoutineScheduler& Scheduler() { return _scheduler; }

    // Scenes
    void RegisterScene(std::string name, std::function<void(Scene&)> builder);
    bool HasScene(std::string_view name) const;
    /// Switches at the end of the current frame.
    void LoadScene(std::string name);
    /// Switches now (start-up, tests).
    void LoadSceneNow(const std::string& name);
    Scene& ActiveScene() { return *_active; }
    Scene& PersistentScene() { return *_persistent; }
    /// Where a parentless new object goes: the scene being built, else the active scene.
    Scene& CreationScene() { return _building ? *_building : *_active; }

    // Objects
    GameObject* Instantiate(const Prefab& prefab, Transform* parent, const Vector3* position = nullptr);
    void QueueDestroy(GameObject* object);
    /// The components of `object` and its subtree start again as new ones would: they move to the end of
    /// the update order and run Start once more before their next update (Awake is not repeated). For an
    /// instance taken back out of a pool, while it is inactive.
    void StartAgain(GameObject& object);
    /// Like QueueDestroy: until the end of the frame the object works on and reads as destroy-queued. Then,
    /// instead of its destruction, every handle to it or to its own components reads as absent (handles to
    /// its children stay) and `retire` takes it (a pool puts it away).
    void QueueRetire(GameObject* object, std::function<void(GameObject&)> retire);
    void QueueDestroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);
    GameObject* Find(std::string_view path) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    std::size_t ComponentCount() const { return _liveComponents; }

    // Application events
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationQuit();
    /// Asks the app to quit at the end of the frame (the game's "quit").
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    /// Destroys every object with its callbacks; the runtime stays usable for inspection only.
    void Shutdown();

    // Engine systems
    using HookId = int;
    HookId AddPhaseHook(FramePhase phase, std::function<void()> hook);
    void RemovePhaseHook(HookId id);
    /// Static state to reset whenever a new Runtime starts (class-level singletons).
    static void AddResetHook(std::function<void()> hook);

    // Used by GameObject and Component.
    void Register(Component* component);
    void Wake(Component* component);
    void QueueStart(Component* component);
    /// `component` may have started to run (started, enabled, shown): the passes look at it again.
    void NoteMayRun(Component* component);
    /// Runs one of `component`'s hooks; an exception is logged with its names and ends that call only.
    template <class F>
    void CallHook(Component* component, const char* hook, F&& call) {
        try {
            call();
        } catch (const MissingReferenceError& e) {
            LogMissingReference(component, hook, e.what());
        } catch (const std::exception& e) {
            LogHookException(component, hook, e.what());
        } catch (...) {
            LogHookException(component, hook, nullptr);
        }
    }

private:
    struct Hook {
        HookId id;
        std::unique_ptr<std::function<void()>> fn;
        bool removed;
    };

    void RunHooks(FramePhase phase);
    void EraseRemovedHooks();
    static void LogHookException(Component* component, const char* hook, const char* what);
    /// A dead reference reached from a hook: a programming error, logged once per component type and hook.
    static void LogMissingReference(Component* component, const char* hook, const char* what);
    void StartPending();
    enum PassKind { kFixedPass, kUpdatePass, kLatePass, kPassCount };
    /// Visits the components that can run, in creation order, leaving out the places set in `skip`.
    template <class F>
    void Pass(PassKind kind, bool Component::*wants, F&& each, const PlaceBits* skip = nullptr);
    /// The LateUpdates that only change what is shown, before a drawing after undrawn frames.
    void CatchUpLooks();
    void CompactPasses();
    void DropFromPass(PassKind kind, std::size_t slot);
    void FlushDestroyed();
    void RetireQueued();
    void DestroyNow(GameObject* object);
    void DestroyNow(Component* component);
    void CollectSubtree(GameObject* object, std::vector<GameObject*>& out);
    void Forget(Component* component);
    void SwitchScene(const std::string& name);
    void DestroyScene(Scene& scene);
    static bool ActiveIgnoringBuild(const GameObject& object);
    static bool IsUsable(const Component* c, bool includeInactive);

    std::unique_ptr<Clock> _clock;
    RoutineScheduler _scheduler;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _persistent;
    Scene* _building = nullptr;
    std::map<std::string, std::function<void(Scene&)>, std::less<>> _sceneBuilders;
    std::string _pendingScene;

    std::vector<Component*> _components;  // creation order; null where destroyed until compaction
    std::size_t _liveComponents = 0;
    // Per hook, the components that may still want it, in creation order: those whose hook turned out
    // empty (or that died) leave at the next compaction, so a pass only visits real work.
    std::vector<Component*> _passes[kPassCount];
    bool _passesDirty = false;
    // Per hook, one bit per place in the list: set for every component that could run (most are hidden
    // menus, which stay clear), and cleared when a pass finds one that cannot. A pass walks the set bits.
    PlaceBits _mayRun[kPassCount];
    // Per hook, the first place emptied since the last compaction (everything before it stays put).
    std::size_t _firstGap[kPassCount] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};
    std::size_t _firstComponentGap = SIZE_MAX;
    // Places in the LateUpdate list whose hook only changes what is shown (see MarkLateUpdateAsLook).
    PlaceBits _lookOnly;
    FrameCatchUp _looksWhenDrawn;
    int _inPass = 0;  // no compaction while a pass walks a list
    std::vector<Component*> _pendingStart;
    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    std::vector<std::pair<Ref<GameObject>, std::function<void(GameObject&)>>> _retireObjects;

    std::vector<std::vector<Hook>> _hooks;  // by phase, in the order they were added
    bool _hooksRemoved = false;
    HookId _nextHook = 1;
    int _hookDepth = 0;
    double _lastNow = 0.0;
    double _fixedAccumulator = 0.0;
    bool _quitRequested = false;
    bool _shutDown = false;
};

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

template <class T>
T* engine::Runtime::FindObjectOfType(bool includeInactive) const {
    for (Component* c : _components)
        if (IsUsable(c, includeInactive))
            if (T* t = ComponentAs<T>(c)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> engine::Runtime::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : _components)
        if (IsUsable(c, includeInactive))
            if (T* t = ComponentAs<T>(c)) out.push_back(t);
    return out;
}

namespace engine {
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Runtime::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Runtime::Current().FindObjectsOfType<T>(includeInactive);
}
}  // namespace engine
