/*
 * Keeps templates in one map by id and hands instantiation to the current Runtime. Registering an
 * id again destroys its earlier Prefab, so pointers and references to that one must not be kept;
 * the same goes for Clear.
 */
#include "engine/core/Prefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// std::less<> lets Find look up a string_view without building a string.
std::map<std::string, std::unique_ptr<Prefab>, std::less<>>& Registry() {
    static std::map<std::string, std::unique_ptr<Prefab>, std::less<>> registry;
    return registry;
}

}  // namespace

const Prefab& PrefabRegistry::Register(std::string id, std::function<void(GameObject& root)> build) {
    // The map copies the key here, before id is moved into the Prefab on the next line.
    auto& slot = Registry()[id];
    slot = std::make_unique<Prefab>(Prefab{std::move(id), std::move(build), {}});
    return *slot;
}

const Prefab& PrefabRegistry::Register(Prefab prefab) {
    auto& slot = Registry()[prefab.id];
    slot = std::make_unique<Prefab>(std::move(prefab));
    return *slot;
}

const Prefab* PrefabRegistry::Find(std::string_view id) {
    auto it = Registry().find(id);
    return it == Registry().end() ? nullptr : it->second.get();
}

// The ids come out in the map's sorted order, not in order of registration.
std::vector<std::string> PrefabRegistry::Ids() {
    std::vector<std::string> ids;
    for (const auto& [id, prefab] : Registry()) ids.push_back(id);
    return ids;
}

void PrefabRegistry::Clear() { Registry().clear(); }

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    return Runtime::Current().Instantiate(prefab, parent);
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Transform* parent) {
    GameObject* object = Runtime::Current().Instantiate(prefab, parent, &position);
    return object;
}

}  // namespace engine
