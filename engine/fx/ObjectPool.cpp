/*
 * Reuses prefab instances instead of destroying and building them again. Each instance has a
 * record of how its subtree stood when made; Recycle puts the object away and lists the record
 * under its template, and Spawn takes it from there, restores it and activates it. The records are
 * shared static state owned by one map, with the waiting lists pointing into it. Retire leads to
 * the same Recycle, but at the end of the frame. Objects the pool did not make are simply
 * destroyed.
 */
#include "engine/fx/ObjectPool.h"

#include "engine/anim/TweenManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::fx {
namespace {

/// How one object of an instance stood when it was made: a reused instance is put back so.
struct Placement {
    Ref<Transform> transform;
    bool activeSelf = true;
    Vector3 position, scale;
    float rotation = 0.0f;
};

struct Instance {
    Ref<GameObject> object;
    std::string prefabId;
    // True from the moment the object is being put away until Spawn hands it out; Recycle and
    // Retire ignore an instance that has it set.
    bool waiting = false;
    std::vector<Placement> made;  // the subtree in order, the root first
};

struct State {
    // Every instance the pool made that may still be alive, by object; dead ones leave when pruned.
    std::unordered_map<const GameObject*, std::unique_ptr<Instance>> instances;
    // Plain pointers to records owned by `instances`, so a record has to leave its list before it
    // is erased there.
    std::map<std::string, std::vector<Instance*>, std::less<>> waiting;  // by template, last put away last
    std::size_t pruneAt = 64;
};

State& S() {
    static State state;
    return state;
}

// A new Runtime starts with an empty pool, since the records describe objects of the one before.
const bool g_registered = [] {
    Runtime::AddResetHook([] { S() = State{}; });
    return true;
}();

// Sweeps only once the map has grown to the threshold, then sets that to twice the survivors, so
// the cost spreads over many calls: 100 left means the next sweep at 200, 20 left means 64. The
// waiting lists go first because their test reads records the second step frees.
void Prune() {
    State& s = S();
    if (s.instances.size() < s.pruneAt) return;
    for (auto& [id, list] : s.waiting) std::erase_if(list, [](const Instance* i) { return !i->object; });
    std::erase_if(s.instances, [](const auto& entry) { return !entry.second->object; });
    s.pruneAt = std::max<std::size_t>(64, s.instances.size() * 2);
}

Instance* Lookup(const GameObject* object) {
    auto it = S().instances.find(object);
    if (it == S().instances.end()) return nullptr;
    // An object that died leaves its address free for a stranger.
    if (it->second->object.get() != object) return nullptr;
    return it->second.get();
}

void Remember(const GameObject& object, std::vector<Placement>& out) {
    Transform& t = object.transform();
    out.push_back({Ref<Transform>(&t), object.activeSelf(), t.localPosition(), t.localScale(), t.localRotation()});
    for (const auto& child : object.children()) Remember(*child, out);
}

/// Puts the subtree back as it was made (objects added to it since are left alone).
void Restore(const Instance& instance) {
    for (std::size_t i = 0; i < instance.made.size(); ++i) {
        const Placement& p = instance.made[i];
        Transform* t = p.transform.get();
        // A part destroyed since is skipped, not rebuilt.
        if (t == nullptr) continue;
        // Only what moved: each change makes a rectangle lay itself out again.
        if (t->localRotation() != p.rotation) t->SetLocalRotation(p.rotation);
        if (t->localScale() != p.scale) t->SetLocalScale(p.scale);
        if (t->localPosition() != p.position) t->SetLocalPosition(p.position);
        // The root is left out because it must stay inactive until Spawn has given it its parent
        // and position.
        if (i > 0) t->gameObject().SetActive(p.activeSelf);
    }
}

void CollectTargets(const GameObject& object, std::vector<const void*>& out) {
    // Converted to Object first, so that game objects and components are all identified by the
    // address of that base.
    out.push_back(static_cast<const Object*>(&object));
    for (const auto& c : object.components()) out.push_back(static_cast<const Object*>(c.get()));
    for (const auto& child : object.children()) CollectTargets(*child, out);
}

/// A reused instance starts with no tween of its last life.
void KillTweens(const GameObject& object) {
    std::vector<const void*> targets;
    CollectTargets(object, targets);
    std::sort(targets.begin(), targets.end());
    anim::TweenManager::KillBoundTo(targets);
}

// `t` must not be null: a part that has died also reads as null and would match.
bool WasMade(const Instance& instance, const Transform* t) {
    for (const Placement& p : instance.made)
        if (p.transform.get() == t) return true;
    return false;
}

/// What was put under the instance since it was made (an effect on a character) goes its own way.
void CollectAdded(const Instance& instance, const GameObject& object, std::vector<GameObject*>& out) {
    // The walk stops at an added object, which leaves with everything below it.
    for (const auto& child : object.children()) {
        if (WasMade(instance, &child->transform()))
            CollectAdded(instance, *child, out);
        else
            out.push_back(child.get());
    }
}

void PutAway(Instance& instance, GameObject& object) {
    std::vector<GameObject*> added;
    // Gathered in full before the first Recycle, which moves pooled objects out of the very child
    // lists this walk iterates.
    CollectAdded(instance, object, added);
    for (GameObject* o : added) ObjectPool::Recycle(o);
    object.SetActive(false);
    KillTweens(object);
    // As a root, the instance is no longer owned by its former parent and does not die with it.
    object.transform().SetParent(nullptr, false);
}

Instance& Track(GameObject& object, std::string prefabId, bool waiting) {
    Prune();
    auto instance = std::make_unique<Instance>();
    instance->object = &object;
    instance->prefabId = std::move(prefabId);
    instance->waiting = waiting;
    // Callers track an object before they move or deactivate it, or the changed state would be
    // what Restore brings back.
    Remember(object, instance->made);
    Instance& ref = *instance;
    S().instances[&object] = std::move(instance);
    return ref;
}

Instance* TakeWaiting(std::string_view prefabId) {
    auto it = S().waiting.find(prefabId);
    if (it == S().waiting.end()) return nullptr;
    std::vector<Instance*>& list = it->second;
    // The last one put away is reused first. Entries that died or are about to be destroyed are
    // dropped on the way.
    while (!list.empty()) {
        Instance* instance = list.back();
        list.pop_back();
        if (instance->object && instance->waiting && !instance->object->IsDestroyQueued()) return instance;
    }
    return nullptr;
}

}  // namespace

GameObject* ObjectPool::Spawn(const Prefab& prefab, Transform* parent, Vector3 localPosition) {
    (void)g_registered;
    if (Instance* instance = TakeWaiting(prefab.id)) {
        GameObject* object = instance->object.get();
        instance->waiting = false;
        Restore(*instance);
        // Done while the instance is still inactive, as StartAgain requires. Activation comes
        // last, so whatever it sets off finds the parent and position in place.
        Runtime::Current().StartAgain(*object);
        object->transform().SetParent(parent, false);
        object->transform().SetLocalPosition(localPosition);
        object->SetActive(true);
        return object;
    }
    GameObject* object = Instantiate(prefab, parent);
    Track(*object, prefab.id, false);
    object->transform().SetLocalPosition(localPosition);
    return object;
}

GameObject* ObjectPool::Spawn(std::string_view prefabId, Transform* parent, Vector3 localPosition) {
    const Prefab* prefab = PrefabRegistry::Find(prefabId);
    if (!prefab) {
        Log::Error(fmt::format("ObjectPool: no template '{}'", prefabId));
        return nullptr;
    }
    return Spawn(*prefab, parent, localPosition);
}

void ObjectPool::CreatePool(const Prefab& prefab, int count) {
    (void)g_registered;
    // Adds `count` more on each call, however many are already waiting.
    for (int i = 0; i < count; ++i) {
        GameObject* object = Instantiate(prefab, nullptr);
        Instance& instance = Track(*object, prefab.id, true);
        PutAway(instance, *object);
        S().waiting[prefab.id].push_back(&instance);
    }
}

void ObjectPool::Recycle(GameObject* object) {
    if (!object) return;
    Instance* instance = Lookup(object);
    if (!instance) {
        Destroy(object);
        return;
    }
    if (instance->waiting) return;
    // Set before PutAway, so a nested Recycle of the same object returns early and it is not
    // listed twice. The listing comes after, so a Spawn set off meanwhile cannot take an instance
    // that is half put away.
    instance->waiting = true;
    PutAway(*instance, *object);
    S().waiting[instance->prefabId].push_back(instance);
}

void ObjectPool::Retire(GameObject* object) {
    if (!object) return;
    const Instance* instance = Lookup(object);
    if (!instance) {
        Destroy(object);
        return;
    }
    if (instance->waiting) return;
    Runtime::Current().QueueRetire(object, [](GameObject& retired) {
        // Searches the map directly because Lookup compares through the object's handle, which
        // reads as absent at this point.
        auto it = S().instances.find(&retired);
        if (it == S().instances.end()) return;
        Instance& i = *it->second;
        // Its handles were just forgotten, the pool's own among them.
        i.object = &retired;
        // The root is the first placement. With its handle left dead, Restore would skip it and
        // the next user would get the old rotation and scale.
        i.made.front().transform = &retired.transform();
        Recycle(&retired);
    });
}

bool ObjectPool::IsSpawned(const GameObject* object) {
    const Instance* instance = Lookup(object);
    return instance && !instance->waiting;
}

int ObjectPool::CountPooled(std::string_view prefabId) {
    return static_cast<int>(std::count_if(S().instances.begin(), S().instances.end(), [&](const auto& entry) {
        const Instance& i = *entry.second;
        return i.object && i.waiting && i.prefabId == prefabId;
    }));
}

int ObjectPool::CountSpawned(std::string_view prefabId) {
    // Dead instances can stay in the map until the next sweep, hence the check of the handle.
    return static_cast<int>(std::count_if(S().instances.begin(), S().instances.end(), [&](const auto& entry) {
        const Instance& i = *entry.second;
        return i.object && !i.waiting && i.prefabId == prefabId;
    }));
}

void ObjectPool::DestroyPooled() {
    for (auto& [id, list] : S().waiting) {
        for (Instance* i : list)
            if (GameObject* o = i->object.get(); o != nullptr && i->waiting) Destroy(o);
        list.clear();
    }
    // Runs after the lists are emptied, as they point to these records. Instances in use keep
    // theirs and can still be recycled.
    std::erase_if(S().instances, [](const auto& entry) { return entry.second->waiting || !entry.second->object; });
}

}  // namespace engine::fx
