/*
 * Provides a value type of three floats with arithmetic done component by component. Although the
 * game is 2D, z counts fully in length, distance, interpolation and movement. Going to Vector2
 * drops z, and coming back sets it to zero.
 */
#pragma once

#include "engine/core/Vector2.h"

#include <cmath>

namespace engine {

/// Positions and scales; the game is 2D, z orders depth where it matters.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}  // NOLINT: implicit like the engine the game expects

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    // Compares the floats exactly, so results that differ only by rounding are unequal.
    constexpr bool operator==(const Vector3&) const = default;

    constexpr Vector2 xy() const { return {x, y}; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        // Keeps the result from running past either end: a t of 1.5 acts as 1.
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return a + (b - a) * t;
    }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // Returning the target itself prevents overshoot and makes arrival exact: with a step of
        // 3, x goes from 0 towards 10 as 3, 6, 9, 10. The zero test keeps the division below from
        // dividing by zero when maxDistance is negative.
        if (m <= maxDistance || m == 0.0f) return target;
        return current + d / m * maxDistance;
    }
};

}  // namespace engine
