#pragma once

#include <cstdint>
#include <string_view>

/// The eight crafting materials.
enum class Enum_MaterialType : std::int32_t {
    A = 0,
    B = 1,
    C = 2,
    D = 3,
    E = 4,
    F = 5,
    G = 6,
    H = 7,
};

/// Whether the value is one of the enumeration's names (stored files carry bare integers).
constexpr bool IsDefined(Enum_MaterialType value) {
    return static_cast<std::int32_t>(value) >= 0 && static_cast<std::int32_t>(value) <= 7;
}

constexpr std::string_view EnumTypeName(Enum_MaterialType) { return "Enum_MaterialType"; }

/// The value's name as written in code; settings keys are built from it. "" outside the enumeration.
constexpr std::string_view ToString(Enum_MaterialType value) {
    switch (value) {
        case Enum_MaterialType::A: return "A";
        case Enum_MaterialType::B: return "B";
        case Enum_MaterialType::C: return "C";
        case Enum_MaterialType::D: return "D";
        case Enum_MaterialType::E: return "E";
        case Enum_MaterialType::F: return "F";
        case Enum_MaterialType::G: return "G";
        case Enum_MaterialType::H: return "H";
    }
    return {};
}
