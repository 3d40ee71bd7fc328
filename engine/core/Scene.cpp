/*
 * Hands ownership of an object from an owning list to the caller, or null if the list does not
 * hold it.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

// Defined here because destroying the roots needs the complete GameObject type.
Scene::~Scene() = default;

std::unique_ptr<GameObject> Scene::Extract(std::vector<std::unique_ptr<GameObject>>& list, GameObject* object) {
    auto it = std::find_if(list.begin(), list.end(), [object](const auto& p) { return p.get() == object; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

}  // namespace engine
