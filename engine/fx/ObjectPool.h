#pragma once

#include "engine/core/Vector3.h"

#include <string_view>

namespace engine {
class GameObject;
class Transform;
struct Prefab;
}  // namespace engine

namespace engine::fx {

/// Reuses instances of templates (effects, cells) instead of building and destroying them each time.
/// A put-away instance waits inactive as a root of its scene, so a scene switch still frees it. One taken
/// out again starts as a new one would: its objects placed and shown as when it was made, no tween of its
/// last life, its components last in the update order with Start run again (Awake is not).
class ObjectPool final {
public:
    /// An active instance of `prefab` under `parent` at `localPosition`: a waiting one if any, else new.
    static GameObject* Spawn(const Prefab& prefab, Transform* parent = nullptr, Vector3 localPosition = {});
    /// By template id; null (logged) when there is no such template.
    static GameObject* Spawn(std::string_view prefabId, Transform* parent = nullptr, Vector3 localPosition = {});
    /// Builds `count` waiting instances ahead of need.
    static void CreatePool(const Prefab& prefab, int count);
    /// Puts a spawned instance away (deactivated, its tweens killed, what was put under it since it was
    /// made recycled in turn). One the pool did not make is
    /// destroyed instead; one already waiting is left alone. Handles to it stay valid: whoever kept one
    /// must not use it past the instance's life.
    static void Recycle(GameObject* object);
    /// As Destroy would, at the end of the frame: back to the pool then, with every handle to the
    /// instance or to its own components reading as absent, as after a destruction (for what others track
    /// by handle, such as characters). One the pool did not make is destroyed.
    static void Retire(GameObject* object);
    static bool IsSpawned(const GameObject* object);
    static int CountPooled(std::string_view prefabId);
    static int CountSpawned(std::string_view prefabId);
    /// Destroys every waiting instance.
    static void DestroyPooled();
};

}  // namespace engine::fx
