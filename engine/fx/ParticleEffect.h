#pragma once

#include "engine/core/Vector3.h"
#include "engine/fx/ParticleSystemData.h"

#include <memory>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::fx {

class ParticleSystem;

/// Builds effects from their definitions: the main system on the root object, each child system on a
/// child object placed as the definition says, so Play/Stop with children reach them all.
class ParticleEffect final {
public:
    /// Adds the effect to `root`; returns its main system (on a missing definition: an empty one, logged).
    static ParticleSystem* Build(GameObject& root, std::string_view effectId);
    static ParticleSystem* Build(GameObject& root, std::shared_ptr<const ParticleSystemData> data);
    /// A new object named after the effect under `parent`, at `localPosition`.
    static ParticleSystem* Create(std::string_view effectId, Transform* parent = nullptr,
                                  Vector3 localPosition = {});
    /// Registers a template "fx/<id>" for every definition in the asset folder's fx/.
    static int RegisterTemplates();
};

}  // namespace engine::fx
