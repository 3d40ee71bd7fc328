/*
 * Turns effect definitions into objects carrying particle systems, and registers a prefab template
 * for each definition file. Both Create and the templates end in Build, which adds the tree of
 * child objects first and the root's own system last. That order matters because enabling a system
 * may play its descendants too.
 */
#include "engine/fx/ParticleEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::fx {
namespace {

void AddChildren(GameObject& parent, const ParticleSystemData& data) {
    for (const ParticleSystemData::Child& child : data.children) {
        GameObject* go = GameObject::Create(child.name, &parent.transform());
        go->transform().SetLocalPosition({child.x, child.y, 0.0f});
        go->transform().SetLocalRotation(child.rotation);
        go->transform().SetLocalScale({child.scale, child.scale, 1.0f});
        // Grandchildren are built before this child's own system, so at each level the systems
        // below exist when the one above is enabled.
        AddChildren(*go, *child.data);
        go->AddComponent<ParticleSystem>(child.data);
    }
}

}  // namespace

ParticleSystem* ParticleEffect::Build(GameObject& root, std::string_view effectId) {
    return Build(root, ParticleSystemData::Find(effectId));
}

ParticleSystem* ParticleEffect::Build(GameObject& root, std::shared_ptr<const ParticleSystemData> data) {
    // Children first: the main system plays them as soon as it is enabled.
    if (data) AddChildren(root, *data);
    // A null definition is passed on as it is; the system replaces it with its empty fallback.
    return root.AddComponent<ParticleSystem>(std::move(data));
}

ParticleSystem* ParticleEffect::Create(std::string_view effectId, Transform* parent, Vector3 localPosition) {
    GameObject* go = GameObject::Create(std::string(effectId), parent);
    go->transform().SetLocalPosition(localPosition);
    return Build(*go, effectId);
}

int ParticleEffect::RegisterTemplates() {
    const std::filesystem::path folder = Paths::AssetPath() / "fx";
    std::error_code ec;
    std::vector<std::string> ids;
    // With the error code, a folder that cannot be opened gives an empty range, so the result is
    // 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") ids.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting makes the registration order repeatable.
    std::sort(ids.begin(), ids.end());
    for (const std::string& id : ids)
        PrefabRegistry::Register("fx/" + id, [id](GameObject& root) { Build(root, id); });
    return static_cast<int>(ids.size());
}

}  // namespace engine::fx
