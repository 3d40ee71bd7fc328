#include "game/stage/DamageNumberSpread.h"

#include <algorithm>
#include <cmath>

DamageNumberSpread::Placement DamageNumberSpread::Place(engine::Vector3 at, int damage, double now) {
    // The lowest step no recent number near this spot holds.
    unsigned taken = 0;
    for (const Shown& s : _recent) {
        const double age = now - s.time;
        if (s.time < 0.0 || age < 0.0 || age > kRecent) continue;
        if (std::fabs(s.at.x - at.x) < kNearX && std::fabs(s.at.y - at.y) < kStepY) taken |= 1u << s.step;
    }
    int step = 0;
    while (step < kMaxSteps && (taken & (1u << step))) ++step;
    if (step == kMaxSteps) step = 0;  // a crowd: start over at the bottom, the oldest are fading by now
    _recent[_next] = Shown{at, now, step};
    _next = (_next + 1) % _recent.size();

    // One more digit, a tenth larger: a 1,000 hit reads bigger than a 10 one, within reason.
    const int digits = damage > 0 ? static_cast<int>(std::log10(static_cast<double>(damage))) + 1 : 1;
    const float scale = std::clamp(0.8f + 0.1f * static_cast<float>(digits), 0.9f, 1.5f);
    return {at + engine::Vector3{0.0f, kStepY * static_cast<float>(step), 0.0f}, scale};
}
