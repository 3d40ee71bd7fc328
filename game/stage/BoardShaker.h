#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/stage/ShakeBoardData.h"

#include <vector>

namespace engine {
class Transform;
}

/// Shakes the battlefield's background layers for a skill. One shake at a time: a new one cuts the last.
class BoardShaker final : public engine::Component {
public:
    /// The layers rest side by side this far apart.
    static constexpr float LayerSpacing = 24.1f;

    std::vector<engine::Ref<engine::Transform>> listShakeTargets;
    ShakeBoardData shakeData;
    engine::RoutineHandle runningShake;

    void Shake(Enum_SkillType type);
    /// Offsets every layer from its resting place.
    void SetPosition(float x, float y);

private:
    engine::Routine shaking(ShakeInfo info);
};
