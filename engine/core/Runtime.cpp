/*
 * Drives the frame and the life of scenes, objects and components. Tick advances time, then runs
 * fixed steps, Start, Update, routines and LateUpdate, and only afterwards flushes destruction,
 * switches scene and renders. Each pass kind has its own component list with one bit per place
 * telling whether the component there may run, so a walk can skip the idle ones. Leaving a list
 * empties the place instead of erasing it, and the gaps are closed once no pass is walking.
 * Destroy requests are queued and carried out in FlushDestroyed, so objects stay usable until
 * then.
 */
#include "engine/core/Runtime.h"

#include "engine/core/FrameDrawing.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

Runtime* g_current = nullptr;

// The list is built on first use, so a hook can be added even during static initialization. It
// outlives each Runtime, and every new one runs all hooks added so far.
std::vector<std::function<void()>>& ResetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

// Frames are clamped to Time::maximumDeltaTime, so this only guards against a zero fixed step.
constexpr int kMaxFixedStepsPerFrame = 64;

}  // namespace

Runtime::Runtime(std::unique_ptr<Clock> clock)
    : _clock(std::move(clock)),
      _active(std::make_unique<Scene>("Untitled")),
      _persistent(std::make_unique<Scene>("DontDestroyOnLoad")) {
    // Time, Input and the current pointer are global state, so two live Runtimes would overwrite
    // each other.
    if (g_current) {
        Log::Error("A second Runtime was created while one is alive");
        std::abort();
    }
    g_current = this;
    Time::Reset();
    Input::Reset();
    FrameDrawing::Reset();
    _active->_loaded = true;
    _persistent->_loaded = true;
    // Taken here so that the first Tick measures from construction and not from the clock's zero.
    _lastNow = _clock->Now();
    for (auto& hook : ResetHooks()) hook();
}

Runtime::~Runtime() {
    // Runs while g_current is still set, so OnDisable and OnDestroy callbacks can still reach
    // Current().
    Shutdown();
    g_current = nullptr;
}

Runtime& Runtime::Current() {
    if (!g_current) {
        Log::Error("No Runtime is alive: create one before using the engine");
        std::abort();
    }
    return *g_current;
}

bool Runtime::HasCurrent() { return g_current != nullptr; }

void Runtime::AddResetHook(std::function<void()> hook) { ResetHooks().push_back(std::move(hook)); }

// ---- the frame -------------------------------------------------------------------------------------

void Runtime::Tick() {
    if (_shutDown) return;
    _clock->BeginFrame();
    const double now = _clock->Now();
    // A clock that steps backwards yields a delta of zero, never a negative one.
    const double raw = std::max(0.0, now - _lastNow);
    _lastNow = now;

    ++Time::frameCount;
    Time::unscaledDeltaTime = static_cast<float>(raw);
    Time::realtimeSinceStartup = now;
    // Caps what one frame adds to game time. With a maximum of 0.1, a stall of 3 seconds moves the
    // scaled time by 0.1 at a time scale of 1, which also bounds the fixed steps that follow.
    const double clamped = std::min(raw, static_cast<double>(Time::maximumDeltaTime));
    Time::unscaledTime += clamped;
    const double scaled = clamped * Time::timeScale;
    const float frameDelta = static_cast<float>(scaled);
    Time::deltaTime = frameDelta;
    Time::time += scaled;

    Input::BeginFrame();
    RunHooks(FramePhase::Input);

    _fixedAccumulator += scaled;
    // Spends the accumulated time in whole steps and carries the rest over. With a step of 0.02
    // and 0.05 accumulated, two steps run and about 0.01 stays for the next frame. The 1e-9 lets a
    // step run when rounding leaves the sum a hair short.
    for (int steps = 0; Time::fixedDeltaTime > 0.0f && _fixedAccumulator + 1e-9 >= Time::fixedDeltaTime &&
                        steps < kMaxFixedStepsPerFrame;
         ++steps) {
        // Repeated before each step, so a component enabled during the previous step gets its
        // Start before its first FixedUpdate.
        StartPending();
        // Code in FixedUpdate that reads deltaTime sees the step length; the frame's own delta is
        // put back after the loop.
        Time::deltaTime = Time::fixedDeltaTime;
        Pass(kFixedPass, &Component::_wantsFixedUpdate,
             [this](Component* c) { CallHook(c, "FixedUpdate", [c] { c->FixedUpdate(); }); });
        RunHooks(FramePhase::AfterFixedStep);
        _scheduler.ResumeFixedPass();
        _fixedAccumulator -= Time::fixedDeltaTime;
    }
    Time::deltaTime = frameDelta;

    StartPending();
    Pass(kUpdatePass, &Component::_wantsUpdate, [this](Component* c) { CallHook(c, "Update", [c] { c->Update(); }); });
    _scheduler.ResumeFramePass();
    RunHooks(FramePhase::Tweens);
    // Undrawn frames skip the LateUpdates that only change what is shown; they run before a drawing.
    const bool looksWait = !FrameDrawing::Drawn();
    // Arms the held-back LateUpdates, so that they can still run if this frame is drawn after all.
    if (looksWait) _looksWhenDrawn.Arm([this] { CatchUpLooks(); });
    Pass(kLatePass, &Component::_wantsLateUpdate,
         [this](Component* c) { CallHook(c, "LateUpdate", [c] { c->LateUpdate(); }); },
         looksWait ? &_lookOnly : nullptr);
    RunHooks(FramePhase::EndOfFrame);

    // The one flush point for destruction, then the scene switch: everything above may still use
    // objects destroyed this frame, and a switch must see the frame's destructions done.
    FlushDestroyed();
    if (!_pendingScene.empty()) {
        // Emptied before the switch, so a LoadScene call made while the new scene is built or
        // woken is kept for the next frame.
        std::string name = std::exchange(_pendingScene, {});
        SwitchScene(name);
    }
    CompactPasses();
    // Comes after the flush and the switch, so a scene loaded this frame is already in place for
    // the render hooks.
    RunHooks(FramePhase::Render);
}

// Moves only the real time; frame count and game time stand still. _lastNow is left as it was, so
// the next Tick measures the whole gap and clamps it before adding it to game time.
void Runtime::TickAway() {
    if (_shutDown) return;
    Time::realtimeSinceStartup = _clock->Now();
    RunHooks(FramePhase::Away);
}

// Calls `each` for the components of one list that are started, enabled and active. A set bit only
// means "may run": a component found unable to run has its bit cleared and isn't visited again
// until NoteMayRun sets it. Code that makes a component runnable must therefore go through
// NoteMayRun, or its hook stays silent.
template <class F>
void Runtime::Pass(PassKind kind, bool Component::*wants, F&& each, const PlaceBits* skip) {
    std::vector<Component*>& list = _passes[kind];
    const PlaceBits& mayRun = _mayRun[kind];
    const std::size_t n = list.size();  // components added during the pass wait for the next
    const PlaceBits::Filter filter{skip, false};
    // Holds off CompactPasses, which a hook can reach through LoadSceneNow and which would move
    // components to other places under this walk.
    ++_inPass;
    // The same visits in the same order as walking the whole list: whatever starts to run during the
    // pass sets its bit before the walk reaches its place (bits are read afresh at every step).
    for (std::size_t i = mayRun.Next(0, filter); i < n; i = mayRun.Next(i + 1, filter)) {
        Component* c = list[i];
        if (c && !(c->*wants)) {  // its hook is the empty base one: drop it
            DropFromPass(kind, i);
            continue;
        }
        if (c && c->_started && c->_enabled && c->_gameObject->_activeInHierarchy)
            each(c);
        else
            _mayRun[kind].Clear(i);
    }
    --_inPass;
}

// Runs the LateUpdates that Tick held back, under the same conditions as Pass. It only reads the
// bits and the list; clearing and dropping are left to the next regular pass.
void Runtime::CatchUpLooks() {
    const std::vector<Component*>& list = _passes[kLatePass];
    const std::size_t n = list.size();
    const PlaceBits& mayRun = _mayRun[kLatePass];
    const PlaceBits::Filter looks{&_lookOnly, true};
    ++_inPass;
    for (std::size_t i = mayRun.Next(0, looks); i < n; i = mayRun.Next(i + 1, looks)) {
        Component* c = list[i];
        if (c && c->_wantsLateUpdate && c->_started && c->_enabled && c->_gameObject->_activeInHierarchy)
            CallHook(c, "LateUpdate", [c] { c->LateUpdate(); });
    }
    --_inPass;
}

// Empties the place without moving its neighbours, so their stored slots and a running walk stay
// right. _firstGap keeps the lowest empty place: drops at 9 and then 4 leave 4.
void Runtime::DropFromPass(PassKind kind, std::size_t slot) {
    _passes[kind][slot] = nullptr;
    _mayRun[kind].Clear(slot);
    _firstGap[kind] = std::min(_firstGap[kind], slot);
    _passesDirty = true;
}

// One bit too many costs a single visit, as Pass clears it again; a missing one would keep the
// component from running.
void Runtime::NoteMayRun(Component* c) {
    // A component whose hook is the empty one has left (or will leave) that list: its place is not its own.
    if (c->_wantsFixedUpdate) _mayRun[kFixedPass].Set(c->_passSlot[kFixedPass]);
    if (c->_wantsUpdate) _mayRun[kUpdatePass].Set(c->_passSlot[kUpdatePass]);
    if (c->_wantsLateUpdate) _mayRun[kLatePass].Set(c->_passSlot[kLatePass]);
}

void Runtime::CompactPasses() {
    if (!_passesDirty || _inPass > 0) return;
    _passesDirty = false;
    for (int kind = 0; kind < kPassCount; ++kind) {
        // What comes before the first gap keeps its place; the dead are mostly young, near the end.
        const std::size_t firstGap = std::exchange(_firstGap[kind], SIZE_MAX);
        std::vector<Component*>& list = _passes[kind];
        // SIZE_MAX stands for "no gap", so an untouched list ends here.
        if (firstGap >= list.size()) continue;
        PlaceBits& bits = _mayRun[kind];
        std::size_t kept = firstGap;
        // Slides the survivors down in order. For A, empty, B, empty, C the first gap is 1: B
        // moves to 1, C to 2, and the list shrinks to 3. The bits and each _passSlot must move
        // along, because Forget and NoteMayRun find a component's place through them.
        for (std::size_t i = firstGap; i < list.size(); ++i) {
            if (!list[i]) continue;
            bits.Assign(kept, bits.Test(i));  // kept <= i: that bit was read already
            if (kind == kLatePass) _lookOnly.Assign(kept, _lookOnly.Test(i));
            list[kept] = list[i];
            list[kept]->_passSlot[kind] = kept;
            ++kept;
        }
        list.resize(kept);
        // Places past the new end will go to components registered later, which must not inherit
        // old bits.
        bits.Trim(kept);
        if (kind == kLatePass) _lookOnly.Trim(kept);
    }
}

void Runtime::StartPending() {
    // A Start may enable further components. They land in the fresh _pendingStart, not in the
    // batch being walked, and the outer loop starts them within this same call.
    while (!_pendingStart.empty()) {
        std::vector<Component*> pending;
        pending.swap(_pendingStart);
        for (Component* c : pending) {
            c->_startQueued = false;
            if (c->_started || !c->isActiveAndEnabled()) continue;  // re-queued by its next OnEnable
            c->_started = true;
            // A pass that met the component before its Start has cleared its bits, so they are set
            // again here.
            NoteMayRun(c);
            CallHook(c, "Start", [c] { c->Start(); });
        }
    }
}

void Runtime::RunHooks(FramePhase phase) {
    const auto p = static_cast<std::size_t>(phase);
    ++_hookDepth;
    // The size is read at each step, so a hook added to the running phase still runs in this
    // round. Phases beyond the end of _hooks never had a hook.
    for (std::size_t i = 0; p < _hooks.size() && i < _hooks[p].size(); ++i) {
        if (_hooks[p][i].removed) continue;
        // A hook may add hooks (the lists may move) or remove any, even itself: the callable stays where
        // it is on the heap until no hook runs.
        std::function<void()>& fn = *_hooks[p][i].fn;
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Exception in an engine hook: {}", e.what()));
        }
    }
    // Only the outermost round erases, since an inner one would shift entries under the loops
    // around it.
    if (--_hookDepth == 0) EraseRemovedHooks();
}

void Runtime::EraseRemovedHooks() {
    if (!_hooksRemoved) return;
    _hooksRemoved = false;
    for (std::vector<Hook>& hooks : _hooks) std::erase_if(hooks, [](const Hook& h) { return h.removed; });
}

Runtime::HookId Runtime::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    const auto p = static_cast<std::size_t>(phase);
    if (p >= _hooks.size()) _hooks.resize(p + 1);
    _hooks[p].push_back({_nextHook, std::make_unique<std::function<void()>>(std::move(hook)), false});
    return _nextHook++;
}

// Marking takes effect at once, because RunHooks skips marked entries. The entry itself is erased
// now only if no hook is running.
void Runtime::RemovePhaseHook(HookId id) {
    for (std::vector<Hook>& hooks : _hooks)
        for (Hook& h : hooks)
            if (h.id == id && !h.removed) {
                h.removed = true;
                _hooksRemoved = true;
            }
    if (_hookDepth == 0) EraseRemovedHooks();
}

void Runtime::LogMissingReference(Component* component, const char* hook, const char* what) {
    ProgrammingErrorAt(fmt::format("{}.{}", component->TypeName(), hook), what);
}

void Runtime::LogHookException(Component* component, const char* hook, const char* what) {
    if (what)
        Log::Error(fmt::format("Exception in {}.{} on '{}': {}", component->TypeName(), hook,
                               component->gameObject().name(), what));
    else
        Log::Error(fmt::format("Exception in {}.{} on '{}'", component->TypeName(), hook,
                               component->gameObject().name()));
}

// ---- components ------------------------------------------------------------------------------------

void Runtime::Register(Component* component) {
    component->_slot = _components.size();
    _components.push_back(component);
    for (int kind = 0; kind < kPassCount; ++kind) {
        component->_passSlot[kind] = _passes[kind].size();
        _passes[kind].push_back(component);
    }
    if (component->_lateUpdateIsLook) _lookOnly.Set(component->_passSlot[kLatePass]);
    ++_liveComponents;
}

// Brings a component to life: Awake once, then OnEnable whenever it becomes active, then a queued
// Start. Each flag is set before its hook is called, so a nested Wake from inside the hook doesn't
// call it twice.
void Runtime::Wake(Component* c) {
    NoteMayRun(c);
    if (!c->_awoken) {
        c->_awoken = true;
        CallHook(c, "Awake", [c] { c->Awake(); });
    }
    // Checked after Awake, which may have disabled the component, deactivated its object or queued
    // its destruction.
    if (c->_enabled && !c->_enableCalled && c->_gameObject->_activeInHierarchy && !c->_destroyQueued) {
        c->_enableCalled = true;
        CallHook(c, "OnEnable", [c] { c->OnEnable(); });
        QueueStart(c);
    }
}

void Runtime::QueueStart(Component* c) {
    if (c->_started || c->_startQueued) return;
    c->_startQueued = true;
    _pendingStart.push_back(c);
}

// Takes the component out of every list that holds a raw pointer to it. This must happen before
// the component is freed, and StartAgain also uses it to give a living component new places.
void Runtime::Forget(Component* c) {
    if (c->_slot < _components.size() && _components[c->_slot] == c) {
        _components[c->_slot] = nullptr;
        _firstComponentGap = std::min(_firstComponentGap, c->_slot);
    }
    for (int kind = 0; kind < kPassCount; ++kind) {
        const std::size_t slot = c->_passSlot[kind];
        // The stored slot can be out of date once Pass has dropped the component and the list was
        // compacted, so the place is cleared only if it still holds this component.
        if (slot < _passes[kind].size() && _passes[kind][slot] == c) DropFromPass(static_cast<PassKind>(kind), slot);
    }
    if (c->_startQueued) std::erase(_pendingStart, c);
    --_liveComponents;
}

bool Runtime::ActiveIgnoringBuild(const GameObject& object) {
    // Asks activeSelf of the object and each ancestor instead of the cached _activeInHierarchy; a
    // single inactive ancestor makes the answer false.
    for (const GameObject* o = &object; o; o = o->parent())
        if (!o->activeSelf()) return false;
    return true;
}

bool Runtime::IsUsable(const Component* c, bool includeInactive) {
    return c && c->IsAlive() && (includeInactive || ActiveIgnoringBuild(c->gameObject()));
}

// ---- destruction -----------------------------------------------------------------------------------

void Runtime::QueueDestroy(GameObject* object) {
    if (!object || object->_destroyQueued || !object->IsAlive()) return;
    // The flag is shared with QueueRetire, so of a destroy and a retire request for the same
    // object in one flush, the first one counts.
    object->_destroyQueued = true;
    _destroyObjects.emplace_back(object);
}

void Runtime::QueueDestroy(Component* component) {
    if (!component || component->_destroyQueued || !component->IsAlive()) return;
    // The object's own code reaches its Transform directly, so it may only go together with the
    // GameObject.
    if (component == component->_gameObject->_transform) {
        Log::Error("Destroying a Transform is not allowed; destroy its GameObject");
        return;
    }
    component->_destroyQueued = true;
    _destroyComponents.emplace_back(component);
}

// Makes every living component under the object run Start again without a new Awake or OnEnable.
// Forget followed by Register also moves them to the end of the lists, so they run after the
// components already there, as new ones would.
void Runtime::StartAgain(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(&object, subtree);
    for (GameObject* o : subtree)
        for (const auto& owned : o->_components) {
            Component* c = owned.get();
            if (!c->IsAlive()) continue;
            Forget(c);
            // Reset only after Forget, which needs _startQueued to know whether to take the
            // component out of _pendingStart.
            c->_started = c->_startQueued = false;
            Register(c);
            if (c->_enableCalled) QueueStart(c);  // already shown: it starts before its next update
        }
}

void Runtime::QueueRetire(GameObject* object, std::function<void(GameObject&)> retire) {
    if (!object || object->_destroyQueued || !object->IsAlive()) return;
    object->_destroyQueued = true;
    _retireObjects.emplace_back(object, std::move(retire));
}

// Hands each queued object to its callback instead of destroying it: no OnDisable or OnDestroy is
// called here, and the object stays where it is in the hierarchy unless the callback moves it.
// Requests made by a callback go to the fresh list, which the loop in FlushDestroyed picks up.
void Runtime::RetireQueued() {
    std::vector<std::pair<Ref<GameObject>, std::function<void(GameObject&)>>> retiring;
    retiring.swap(_retireObjects);
    for (auto& [ref, retire] : retiring) {
        GameObject* o = ref.get();
        if (!o) continue;  // gone with a parent
        // Cleared before the callback, so the object can be queued for destruction or retirement
        // again.
        o->_destroyQueued = false;
        o->RenewLife();
        for (const auto& c : o->_components) c->RenewLife();
        retire(*o);
    }
}

void Runtime::FlushDestroyed() {
    // Places emptied by components that started again are closed up here too.
    if (_destroyObjects.empty() && _destroyComponents.empty() && _retireObjects.empty() &&
        _firstComponentGap == SIZE_MAX)
        return;
    // OnDestroy may destroy more: keep going until nothing is queued.
    while (!_destroyObjects.empty() || !_destroyComponents.empty() || !_retireObjects.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(_destroyComponents);
        for (auto& ref : components)
            if (Component* c = ref.get()) DestroyNow(c);
        std::vector<Ref<GameObject>> objects;
        objects.swap(_destroyObjects);
        for (auto& ref : objects)
            if (GameObject* o = ref.get()) DestroyNow(o);  // skips those already gone with a parent
        RetireQueued();
    }
    // Without a gap this is the list's size, and the steps below do nothing. With the first gap at
    // 3, places 0 to 2 keep their slots and those from 3 on are closed up and renumbered.
    const std::size_t start = std::min(std::exchange(_firstComponentGap, SIZE_MAX), _components.size());
    const auto firstGap = _components.begin() + static_cast<std::ptrdiff_t>(start);
    _components.erase(std::remove(firstGap, _components.end(), nullptr), _components.end());
    for (std::size_t i = start; i < _components.size(); ++i) _components[i]->_slot = i;
    CompactPasses();
}

// Lists a parent before its children, so in DestroyNow the parent's hooks run first.
void Runtime::CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (const auto& child : object->_children) CollectSubtree(child.get(), out);
}

void Runtime::DestroyNow(GameObject* object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // Marks the whole subtree, so destroy requests for these objects made by the hooks below are
    // ignored.
    for (GameObject* o : subtree) o->_destroyQueued = true;
    // Disable first (the whole subtree), then destroy: OnDisable before OnDestroy.
    for (GameObject* o : subtree)
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            Component* c = o->_components[i].get();
            // Stopped before OnDisable and for each component, so no routine of a dying owner is
            // left to resume.
            _scheduler.StopAll(c);
            if (c->_enableCalled) {
                c->_enableCalled = false;
                CallHook(c, "OnDisable", [c] { c->OnDisable(); });
            }
        }
    for (GameObject* o : subtree)
        for (std::size_t i = 0; i < o->_components.size(); ++i) {
            Component* c = o->_components[i].get();
            // A component that never had its Awake gets no OnDestroy either.
            if (c->_awoken) CallHook(c, "OnDestroy", [c] { c->OnDestroy(); });
            _scheduler.StopAll(c);  // OnDestroy may have started one
        }
    // Nothing is marked dead until all hooks have run, so in OnDestroy a Ref to another object of
    // the subtree still resolves.
    for (GameObject* o : subtree) {
        for (auto& c : o->_components) {
            c->MarkDead();
            Forget(c.get());
        }
        o->_activeInHierarchy = false;
        o->MarkDead();
    }
    // The object is owned either by its parent's child list or, for a root, by its scene.
    auto& owner = object->_parent ? object->_parent->_children : object->_scene->_roots;
    std::unique_ptr<GameObject> owned = Scene::Extract(owner, object);
    // `owned` frees the subtree here.
}

void Runtime::DestroyNow(Component* c) {
    if (!c->IsAlive()) return;
    GameObject* o = c->_gameObject;
    _scheduler.StopAll(c);
    if (c->_enableCalled) {
        c->_enableCalled = false;
        CallHook(c, "OnDisable", [c] { c->OnDisable(); });
    }
    if (c->_awoken) CallHook(c, "OnDestroy", [c] { c->OnDestroy(); });
    _scheduler.StopAll(c);
    c->MarkDead();
    Forget(c);
    // Looked up only now, because the hooks may have added or removed components and shifted the
    // list. Erasing the entry frees the component.
    auto it = std::find_if(o->_components.begin(), o->_components.end(),
                           [c](const auto& p) { return p.get() == c; });
    if (it != o->_components.end()) o->_components.erase(it);
}

// ---- scenes ----------------------------------------------------------------------------------------

void Runtime::RegisterScene(std::string name, std::function<void(Scene&)> builder) {
    _sceneBuilders[std::move(name)] = std::move(builder);
}

bool Runtime::HasScene(std::string_view name) const { return _sceneBuilders.find(name) != _sceneBuilders.end(); }

// Only notes the name; Tick switches at the end of the frame. When it is called several times in a
// frame, the last registered name wins.
void Runtime::LoadScene(std::string name) {
    if (!HasScene(name)) {
        Log::Error(fmt::format("Scene '{}' couldn't be loaded because it is not registered", name));
        return;
    }
    _pendingScene = std::move(name);
}

// Switches before it returns, so the active scene's objects are gone afterwards, the caller's own
// included if it lives there.
void Runtime::LoadSceneNow(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error(fmt::format("Scene '{}' couldn't be loaded because it is not registered", name));
        return;
    }
    FlushDestroyed();
    SwitchScene(name);
}

void Runtime::DestroyScene(Scene& scene) {
    std::vector<Ref<GameObject>> roots;
    // Collected first because destroying a root takes it out of _roots.
    for (const auto& root : scene._roots) roots.emplace_back(root.get());
    for (auto& ref : roots)
        if (GameObject* root = ref.get()) QueueDestroy(root);
    FlushDestroyed();
}

void Runtime::SwitchScene(const std::string& name) {
    auto it = _sceneBuilders.find(name);
    if (it == _sceneBuilders.end()) return;
    // The old scene is torn down completely before the builder runs, so its OnDestroy hooks never
    // see objects of the new one.
    DestroyScene(*_active);
    _active = std::make_unique<Scene>(name);
    _building = _active.get();
    try {
        it->second(*_active);
    } catch (const std::exception& e) {
        // A builder that throws leaves a partly built scene, which is still marked loaded and
        // woken below.
        Log::Error(fmt::format("Exception while building scene '{}': {}", name, e.what()));
    }
    _building = nullptr;
    _active->_loaded = true;
    // Wake the whole scene in build order, now that every field is wired.
    for (std::size_t i = 0; i < _active->_roots.size(); ++i) _active->_roots[i]->RefreshActive();
    // Carries out the destructions requested by the hooks that ran while the scene woke.
    FlushDestroyed();
}

// Builds an object from a template and returns its root. The root is dormant while `build` adds to
// it, and the last RefreshActive wakes it with its parts in place. If `build` throws, the error is
// logged and the partly built object is still woken and returned.
GameObject* Runtime::Instantiate(const Prefab& prefab, Transform* parent, const Vector3* position) {
    GameObject* root = prefab.makeTransform ? GameObject::CreateWith(prefab.id, parent, prefab.makeTransform())
                                            : GameObject::Create(prefab.id, parent);
    root->_dormant = true;
    root->RefreshActive();
    // Set ahead of `build`, so the template can already read the final position.
    if (position) root->transform().SetPosition(*position);
    try {
        if (prefab.build) prefab.build(*root);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Exception while building template '{}': {}", prefab.id, e.what()));
    }
    root->_dormant = false;
    root->RefreshActive();
    return root;
}

// Moves the whole tree into the persistent scene, which SwitchScene doesn't destroy. Ownership
// passes from the old scene's root list to the new one, and every object below must then be told
// its new scene.
void Runtime::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->_parent) root = root->_parent;
    if (root != object) Log::Warning("DontDestroyOnLoad only works for root objects; keeping its root instead");
    if (root->_scene == _persistent.get()) return;
    std::unique_ptr<GameObject> owned = Scene::Extract(root->_scene->_roots, root);
    _persistent->_roots.push_back(std::move(owned));
    root->SetSceneRecursive(_persistent.get());
    root->RefreshActive();
}

// Finds an object by path, searching the active scene before the persistent one. For "A/B/C" the
// root must be named "A" and "B/C" is looked up below it. If that fails, the search goes on, so a
// second root named "A" gets its turn.
GameObject* Runtime::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const Scene* scene : {_active.get(), _persistent.get()})
        for (const auto& root : scene->_roots) {
            if (root->name() != first) continue;
            if (slash == std::string_view::npos) return root.get();
            if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
        }
    return nullptr;
}

// ---- application events ----------------------------------------------------------------------------

void Runtime::SendApplicationFocus(bool hasFocus) {
    // The count is fixed at the start, so components registered by a callback aren't told. Places
    // may be empty until the next flush.
    const std::size_t n = _components.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = _components[i];
        if (c && c->_awoken && c->isActiveAndEnabled())
            CallHook(c, "OnApplicationFocus", [c, hasFocus] { c->OnApplicationFocus(hasFocus); });
    }
}

void Runtime::SendApplicationQuit() {
    const std::size_t n = _components.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = _components[i];
        // Unlike the focus event, this also reaches disabled and inactive components, provided
        // they have had their Awake.
        if (c && c->_awoken && c->IsAlive()) CallHook(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
}

void Runtime::Shutdown() {
    if (_shutDown) return;
    // Set first, so a Tick from a callback does nothing and the destructor's call after an
    // explicit Shutdown returns at once.
    _shutDown = true;
    FlushDestroyed();
    DestroyScene(*_active);
    // The persistent scene goes last, so its objects are still there while those of the active
    // scene are destroyed.
    DestroyScene(*_persistent);
    // Destroying the components has already stopped their routines; this ends what remains, such
    // as routines without an owner.
    _scheduler.Clear();
}

}  // namespace engine
