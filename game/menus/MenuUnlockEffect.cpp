/*
 * Plays a one-shot flare from a single clock: enabling rewinds it, Update advances it, and Apply
 * turns the elapsed share into scales and alphas until the object switches itself off.
 */
#include "game/menus/MenuUnlockEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

void MenuUnlockEffect::OnEnable() {
    _elapsed = 0.0f;
    Apply();
}

void MenuUnlockEffect::OnDisable() {
    // Hidden mid-punch, the icon would otherwise keep its stretched scale.
    if (icon) icon->SetLocalScale({1, 1, 1});
}

void MenuUnlockEffect::Update() {
    _elapsed += static_cast<float>(engine::Time::deltaTime);
    if (_elapsed >= DurationSeconds) {
        gameObject().SetActive(false);
        return;
    }
    Apply();
}

void MenuUnlockEffect::Apply() {
    const float t = std::clamp(_elapsed / DurationSeconds, 0.0f, 1.0f);
    // Ring: grows fast, fades over the whole effect.
    const float grow = 1.0f - (1.0f - t) * (1.0f - t);
    if (ring) {
        ring->transform().SetLocalScale({0.5f + 1.1f * grow, 0.5f + 1.1f * grow, 1});
        ring->SetAlpha(1.0f - t);
    }
    if (glow) glow->SetAlpha(std::sin(t * 3.14159265f) * 0.6f);
    // Icon: a damped punch in the first half.
    if (icon) {
        const float p = std::min(t * 2.0f, 1.0f);
        // Three half-waves that die out by 0.7 s: at p = 1/6 the sine is 1, so s = 1 + 0.35 * 5/6,
        // about 1.29.
        const float s = 1.0f + 0.35f * std::sin(p * 3.14159265f * 3.0f) * (1.0f - p);
        icon->SetLocalScale({s, s, 1});
    }
}
