#pragma once

#include <cstdint>
#include <limits>

/// Amounts the player earns stop at the limits of their 32-bit type instead of wrapping: a wrap would turn a
/// rich player poor.
class SaturatingMath final {
public:
    static constexpr std::int32_t Clamp(std::int64_t value) {
        if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
        if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(value);
    }
    static constexpr std::int32_t Add(std::int32_t a, std::int32_t b) {
        return Clamp(static_cast<std::int64_t>(a) + b);
    }
    static constexpr std::int32_t Sub(std::int32_t a, std::int32_t b) {
        return Clamp(static_cast<std::int64_t>(a) - b);
    }
    static constexpr std::int32_t Mul(std::int32_t a, std::int32_t b) {
        return Clamp(static_cast<std::int64_t>(a) * b);
    }
    /// A float amount (damage, coins from a power) as an int: truncated toward zero, stopping at the limits,
    /// 0 for NaN. A plain cast of a value beyond the limits is undefined.
    static constexpr std::int32_t ToInt(double value) {
        if (!(value == value)) return 0;
        if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
        if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(value);
    }
};
