/*
 * Swells its object along a cosine wave counted from the moment of enabling, and puts the scale
 * back to 1 on disabling.
 */
#include "game/menus/common/UIPulse.h"

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

void UIPulse::OnEnable() { _elapsed = 0.0f; }

void UIPulse::OnDisable() {
    // Disarmed before the reset, or a pending Breathe could scale the object again afterwards.
    _breatheWhenDrawn.Disarm();
    transform().SetLocalScale({1, 1, 1});
}

void UIPulse::Update() {
    _elapsed += static_cast<float>(engine::Time::deltaTime);
    // The breathing is only seen: undrawn frames leave it to the next drawing.
    if (engine::FrameDrawing::Drawn())
        Breathe();
    else
        _breatheWhenDrawn.Arm([this] { Breathe(); });
}

void UIPulse::Breathe() {
    const float phase = _elapsed / periodSeconds * 2.0f * 3.14159265f;
    // With the defaults, 0.45 s is half a period: the cosine is -1 and the scale 1.08; at 0.9 s it
    // is 1 again.
    const float s = 1.0f + amplitude * 0.5f * (1.0f - std::cos(phase));
    transform().SetLocalScale({s, s, 1});
}
