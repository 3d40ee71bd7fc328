/*
 * Turns hex text into colours and blends two colours channel by channel. Parsing gathers bytes and
 * hands them to FromBytes for scaling.
 */
#include "engine/core/Color.h"

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Color Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return white();
    // Alpha is preset to 255, so six digits give an opaque colour: "FF8000" fills 255, 128, 0 and
    // leaves the fourth byte alone.
    std::uint8_t bytes[4] = {255, 255, 255, 255};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return white();
        bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Color Color::Lerp(Color x, Color y, float t) {
    // Clamping t keeps the blend between x and y.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

}  // namespace engine
