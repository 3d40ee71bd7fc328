/*
 * Plays a punch as legs of equal length, each eased from one offset to the next around the start
 * value. Startup reads the start and builds the legs; Apply picks the leg for the current progress
 * and writes start plus offset.
 */
#include "engine/anim/PunchTween.h"

#include <algorithm>
#include <cmath>

namespace engine::anim::detail {

PunchTween::PunchTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                       int vibrato, float elasticity)
    : _getter(std::move(getter)),
      _setter(std::move(setter)),
      _punch(punch),
      _vibrato(std::max(vibrato, 0)),
      _elasticity(std::clamp(elasticity, 0.0f, 1.0f)) {}

void PunchTween::Startup() {
    _start = _getter();
    // Vibrato 10 over 0.5 seconds gives 5 legs, with strengths 0.8, 0.6 and 0.4 after the full
    // first one. The loop below stops short of the last leg, whose zero offset brings the value
    // home.
    const int legs = std::max(2, static_cast<int>(static_cast<float>(_vibrato) * duration));
    _legs.assign(static_cast<std::size_t>(legs), Vector3::zero());
    for (int i = 0; i < legs - 1; ++i) {
        // Each swing is weaker than the one before; the odd ones go back past the start.
        const float strength = static_cast<float>(legs - i) / static_cast<float>(legs);
        if (i == 0)
            _legs[0] = _punch;
        else if (i % 2 == 1)
            _legs[static_cast<std::size_t>(i)] = _punch * (-strength * _elasticity);
        else
            _legs[static_cast<std::size_t>(i)] = _punch * strength;
    }
}

void PunchTween::Apply(float fraction, int /*loop*/) {
    if (_legs.empty()) return;
    const float n = static_cast<float>(_legs.size());
    const float scaled = std::clamp(fraction, 0.0f, 1.0f) * n;
    // Progress 1 scales to the leg count, one past the last index; the cap makes it the end of the
    // last leg.
    const std::size_t leg = std::min(static_cast<std::size_t>(scaled), _legs.size() - 1);
    const float local = scaled - static_cast<float>(leg);
    const Vector3 from = leg == 0 ? Vector3::zero() : _legs[leg - 1];
    const Vector3 to = _legs[leg];
    const float e = Evaluate(ease, local);
    _setter(_start + from + (to - from) * e);
}

}  // namespace engine::anim::detail
