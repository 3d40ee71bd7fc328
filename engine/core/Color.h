/*
 * Holds a colour as four floats and converts it to and from bytes. Floats are stored as given, so
 * a product or a constructor argument may lie outside 0..1; the clamp comes only when a channel is
 * read back as a byte.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

/// Linear RGBA, each 0..1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    /// "RRGGBB" or "RRGGBBAA", with or without a leading '#'; white when malformed.
    static Color FromHex(std::string_view hex);
    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    std::uint8_t R8() const { return ToByte(r); }
    std::uint8_t G8() const { return ToByte(g); }
    std::uint8_t B8() const { return ToByte(b); }
    std::uint8_t A8() const { return ToByte(a); }

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Compares the floats exactly, so colours that round to the same bytes can still differ.
    constexpr bool operator==(const Color&) const = default;
    static Color Lerp(Color x, Color y, float t);

private:
    // Clamps before the cast, because converting an out-of-range float to a byte is undefined.
    // Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
    static std::uint8_t ToByte(float v) {
        v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
        return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
    }
};

}  // namespace engine
