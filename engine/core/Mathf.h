/*
 * Wraps clamping, interpolation and tolerant comparison as stateless static functions.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

/// Scalar helpers with the game's vocabulary.
struct Mathf final {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;

    // Needs lo <= hi, as std::clamp does; swapped bounds are undefined behaviour.
    static float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
    static float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
    static int Clamp(int v, int lo, int hi) { return std::clamp(v, lo, hi); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Returns the target itself once it is within maxDelta, so it never overshoots: from 9 towards
    // 10 by 3 gives 10.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    // Zero counts as positive and gives 1.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    // The tolerance scales with the larger magnitude: about 0.001 near 1000, but only 1e-12
    // between 0 and 1e-6, which therefore differ.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.175494e-38f * 8.0f);
    }
};

}  // namespace engine
