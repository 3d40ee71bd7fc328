#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Transform;
}

/// Keeps the camera on the hero, shifted to the right on boss fights so the boss fits on screen.
class CameraMovement final : public engine::Component {
public:
    static constexpr engine::Vector3 BossOffset{2.4f, 0.0f, 0.0f};

    engine::Ref<engine::Transform> _player;
    /// Camera minus hero position when the hero was assigned.
    engine::Vector3 _cameraOffset;
    float _cameraSpeed = 0.1f;
    engine::Vector3 _bossOffset;

    void SetPlayer(engine::Transform* player);
    void SetNormalCamera() { _bossOffset = engine::Vector3::zero(); }
    void SetBossCamera() { _bossOffset = BossOffset; }

    void FixedUpdate() override;
};
