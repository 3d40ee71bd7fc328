#pragma once

#include "engine/core/Vector3.h"

#include <array>

/// Where the next damage number goes and how large it is: numbers born close together in place and time
/// step upwards instead of covering each other, and bigger hits show bigger digits.
class DamageNumberSpread final {
public:
    struct Placement {
        engine::Vector3 position;
        float scale = 1.0f;
    };

    /// A number of `damage` shown at `at` (world units) at game time `now`.
    Placement Place(engine::Vector3 at, int damage, double now);

    static constexpr float kNearX = 0.6f;     // world units: numbers closer than this side by side would overlap
    static constexpr float kStepY = 0.45f;    // one step up per number already there
    static constexpr double kRecent = 0.45;   // seconds a number keeps its place
    static constexpr int kMaxSteps = 4;

private:
    struct Shown {
        engine::Vector3 at;
        double time = -1.0;
        int step = 0;
    };
    std::array<Shown, 16> _recent{};
    std::size_t _next = 0;
};
