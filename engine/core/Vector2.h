/*
 * A pair of floats with componentwise arithmetic, passed by value; all but the two length
 * functions can run at compile time.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison of both components with no tolerance, so values that went through different
    // arithmetic may differ in the last bit.
    constexpr bool operator==(const Vector2&) const = default;

    // Length by Pythagoras: (3, 4) gives 5.
    float magnitude() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
};

}  // namespace engine
