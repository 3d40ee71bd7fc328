#pragma once

#include "engine/core/Component.h"
#include "engine/core/FrameCatchUp.h"

/// A gentle breathing scale on its object while enabled (the battle-pass button while a reward is due);
/// back to rest scale when disabled.
class UIPulse final : public engine::Component {
public:
    float amplitude = 0.08f;
    float periodSeconds = 0.9f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Breathe();

    float _elapsed = 0.0f;
    engine::FrameCatchUp _breatheWhenDrawn;
};
