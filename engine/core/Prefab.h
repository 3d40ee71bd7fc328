#pragma once

#include "engine/core/Vector3.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

/// A template: a named builder that fills a fresh root object with components and children.
struct Prefab {
    std::string id;
    std::function<void(GameObject& root)> build;
    /// Makes the root's transform (UI templates need a RectTransform); empty: a plain Transform.
    std::function<std::unique_ptr<Transform>()> makeTransform;
};

/// Templates by id, so designer data can name them.
class PrefabRegistry final {
public:
    static const Prefab& Register(std::string id, std::function<void(GameObject& root)> build);
    static const Prefab& Register(Prefab prefab);
    static const Prefab* Find(std::string_view id);
    static bool Contains(std::string_view id) { return Find(id) != nullptr; }
    static std::vector<std::string> Ids();
    static void Clear();
};

/// Builds the template dormant, attaches it under `parent` (or the active scene), then wakes it
/// (Awake/OnEnable in build order). The result is named after the template id.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
/// Same, then placed at a world position.
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Transform* parent);

}  // namespace engine
