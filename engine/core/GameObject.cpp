/*
 * Builds the object tree and keeps each object's cached active state in step with its parents and
 * scene. Creation links an object to its owner, attaches its transform and then refreshes its
 * state; SetActive refreshes in the same way. A refresh runs from parent to child, waking
 * components or stopping their routines and calling OnDisable where the state changed.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then components in reverse order, so that nothing outlives what it sits on.
    _children.clear();
    while (!_components.empty()) _components.pop_back();
}

// Ownership moves to the parent's child list or the scene's root list before the transform is
// attached; the raw pointer stays valid because the object itself doesn't move.
GameObject* GameObject::CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    Runtime& runtime = Runtime::Current();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* object = owned.get();
    if (parent) {
        object->_parent = &parent->gameObject();
        object->_scene = object->_parent->_scene;
        object->_parent->_children.push_back(std::move(owned));
    } else {
        object->_scene = &runtime.CreationScene();
        object->_scene->_roots.push_back(std::move(owned));
    }
    object->_transform = transform.get();
    object->Attach(std::move(transform));
    // The object is still inactive while its transform is attached, so Attach doesn't wake it;
    // this refresh does, if the parent or scene is active.
    object->RefreshActive();
    return object;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The back pointer and type are set before Register and Wake, so that hooks run from there can
    // already use gameObject() and look-ups.
    c->_gameObject = this;
    c->_type = &typeid(*c);
    _components.push_back(std::move(component));
    Runtime& runtime = Runtime::Current();
    runtime.Register(c);
    if (_activeInHierarchy) runtime.Wake(c);
}

// Reads the parent's cached flag instead of walking up, so a parent must be refreshed before its
// children.
bool GameObject::ComputeActive() const {
    if (!_activeSelf || _dormant || !IsAlive()) return false;
    if (_parent) return _parent->_activeInHierarchy;
    return _scene && _scene->isLoaded();
}

void GameObject::RefreshActive() {
    const bool now = ComputeActive();
    if (now != _activeInHierarchy) {
        _activeInHierarchy = now;
        Runtime& runtime = Runtime::Current();
        if (now) {
            // Waking may run hooks that add components or deactivate this object. Indexing
            // survives growth of the list, and the flag is tested again on each pass so that
            // waking stops once the object is inactive.
            for (std::size_t i = 0; i < _components.size() && _activeInHierarchy; ++i)
                runtime.Wake(_components[i].get());
        } else {
            for (std::size_t i = 0; i < _components.size(); ++i) {
                Component* c = _components[i].get();
                runtime.Scheduler().StopAll(c);  // hidden objects stop their timers
                if (c->_enableCalled) {
                    // Cleared first, so a nested deactivation doesn't repeat OnDisable.
                    c->_enableCalled = false;
                    runtime.CallHook(c, "OnDisable", [c] { c->OnDisable(); });
                }
            }
        }
    }
    // Children are visited even when this object's state stayed the same; each compares its own
    // state and does nothing if it is unchanged.
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshActive();
}

// Under an inactive parent only the object's own flag changes: SetActive(true) is remembered and
// takes effect when the parent's refresh reaches it.
void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActive();
}

void GameObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& child : _children) child->SetSceneRecursive(scene);
}

bool GameObject::IsDestroyQueued() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (o->_destroyQueued) return true;
    return false;
}

void Destroy(GameObject* object) { Runtime::Current().QueueDestroy(object); }
void Destroy(Component* component) { Runtime::Current().QueueDestroy(component); }
void DontDestroyOnLoad(GameObject* object) { Runtime::Current().DontDestroyOnLoad(object); }
GameObject* FindGameObject(std::string_view path) { return Runtime::Current().Find(path); }

}  // namespace engine
