#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Vector3.h"

namespace engine {
class Transform;
}

namespace TrellFramework {

/// The short scale punch panels give when they open or close, ending back at scale 1.
class UIPunch final {
public:
    static constexpr engine::Vector3 kPunch{0.1f, 0.1f, 0.1f};
    static constexpr float kSeconds = 0.25f;
    static constexpr int kVibrato = 10;
    static constexpr float kElasticity = 1.0f;

    /// Punches `target`; with `restart`, first kills every tween on it and sets the scale to 1.
    static engine::anim::Tween Play(engine::Transform& target, bool restart);
};

}  // namespace TrellFramework
