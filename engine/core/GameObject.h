#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Transform;
class Scene;
class Runtime;

/// A node of the hierarchy: a name, a tag, an active flag, one Transform and its components.
/// Owned by its parent, or by its scene when it is a root.
class GameObject final : public Object {
public:
    /// Creates an object under `parent`, or as a root of the scene being built / the active scene.
    /// TTransform lets UI objects carry a RectTransform.
    template <class TTransform = Transform>
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    Transform& transform() const { return *_transform; }
    Scene* scene() const { return _scene; }

    bool activeSelf() const { return _activeSelf; }
    /// Active itself and in all its parents (and not still being built).
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    GameObject* parent() const { return _parent; }
    /// True once Destroy was called on it or an ancestor (it still works until the end of the frame).
    bool IsDestroyQueued() const;

private:
    friend class Transform;
    friend class Runtime;
    friend class Scene;
    friend class Component;

    explicit GameObject(std::string name);
    static GameObject* CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    void Attach(std::unique_ptr<Component> component);
    void RefreshActive();
    void SetSceneRecursive(Scene* scene);
    bool ComputeActive() const;

    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _dormant = false;  // being built: its components wake when the build ends
    bool _destroyQueued = false;
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    Transform* _transform = nullptr;  // also _components[0]
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
};

/// Destroys at the end of the current frame: until then the object keeps working; then OnDisable and
/// OnDestroy run and every Ref to it reads as absent.
void Destroy(GameObject* object);
void Destroy(Component* component);
/// Keeps the object's root alive across scene switches.
void DontDestroyOnLoad(GameObject* object);
/// Finds an object by path from a root: "Canvas/BotMenu/Upgrade".
GameObject* FindGameObject(std::string_view path);

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

template <class TTransform>
engine::GameObject* engine::GameObject::Create(std::string name, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    return CreateWith(std::move(name), parent, std::make_unique<TTransform>());
}

template <class T>
T* engine::GameObject::GetComponent() const {
    for (const auto& c : _components)
        if (T* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> engine::GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
        if (T* t = ComponentAs<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* engine::GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : _children)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> engine::GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !_activeInHierarchy) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (const auto& child : _children)
        for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* engine::GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}
