/*
 * Keeps instances built from prefabs in one shared list and hands put-away ones out again instead
 * of building new ones. Spawn takes the first waiting entry with the same prefab id, or
 * instantiates one; Recycle marks the entry waiting, deactivates the object and unparents it. The
 * list holds instances in use as well as waiting ones, which is how Recycle and IsSpawned tell the
 * pool's objects from others. Entries whose object has died are pruned before spawning and
 * counting.
 */
#include "engine/fx/ObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace engine::fx {
namespace {

struct Entry {
    Ref<GameObject> object;
    std::string prefabId;
    bool waiting = false;
};

struct State {
    std::vector<Entry> entries;  // every instance the pool made that may still be alive
};

State& S() {
    static State state;
    return state;
}

// The initialiser adds the hook once at start-up; a reset forgets the entries without destroying
// their objects.
const bool g_registered = [] {
    Runtime::AddResetHook([] { S().entries.clear(); });
    return true;
}();

// An object destroyed elsewhere leaves an empty Ref behind, and Spawn dereferences the Ref of a
// waiting entry, so it prunes first.
void Prune() {
    std::erase_if(S().entries, [](const Entry& e) { return !e.object; });
}

Entry* Lookup(const GameObject* object) {
    for (Entry& e : S().entries)
        if (e.object.get() == object) return &e;
    return nullptr;
}

void PutAway(GameObject& object) {
    object.SetActive(false);
    object.transform().SetParent(nullptr, false);
}

}  // namespace

GameObject* ObjectPool::Spawn(const Prefab& prefab, Transform* parent, Vector3 localPosition) {
    (void)g_registered;
    Prune();
    for (Entry& e : S().entries) {
        // An object queued for destruction still has a live Ref, so Prune keeps its entry; handing
        // it out would give the caller something about to vanish.
        if (!e.waiting || e.prefabId != prefab.id || e.object->IsDestroyQueued()) continue;
        GameObject* object = e.object.get();
        e.waiting = false;
        object->transform().SetParent(parent, false);
        object->transform().SetLocalPosition(localPosition);
        // Activated last, so code that runs on enabling finds the object under its new parent and
        // at its new position.
        object->SetActive(true);
        return object;
    }
    GameObject* object = Instantiate(prefab, parent);
    object->transform().SetLocalPosition(localPosition);
    S().entries.push_back({Ref<GameObject>(object), prefab.id, false});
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
    for (int i = 0; i < count; ++i) {
        GameObject* object = Instantiate(prefab, nullptr);
        PutAway(*object);
        S().entries.push_back({Ref<GameObject>(object), prefab.id, true});
    }
}

void ObjectPool::Recycle(GameObject* object) {
    if (!object) return;
    Entry* e = Lookup(object);
    if (!e) {
        Destroy(object);
        return;
    }
    if (e->waiting) return;
    e->waiting = true;
    PutAway(*object);
}

bool ObjectPool::IsSpawned(const GameObject* object) {
    const Entry* e = Lookup(object);
    return e && !e->waiting;
}

int ObjectPool::CountPooled(std::string_view prefabId) {
    Prune();
    return static_cast<int>(std::count_if(S().entries.begin(), S().entries.end(),
                                          [&](const Entry& e) { return e.waiting && e.prefabId == prefabId; }));
}

int ObjectPool::CountSpawned(std::string_view prefabId) {
    Prune();
    return static_cast<int>(std::count_if(S().entries.begin(), S().entries.end(),
                                          [&](const Entry& e) { return !e.waiting && e.prefabId == prefabId; }));
}

void ObjectPool::DestroyPooled() {
    for (Entry& e : S().entries)
        if (e.waiting && e.object) Destroy(e.object.get());
    // Dropped at once, so a later Spawn cannot pick an object that was just passed to Destroy.
    std::erase_if(S().entries, [](const Entry& e) { return e.waiting; });
}

}  // namespace engine::fx
