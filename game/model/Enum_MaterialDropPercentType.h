#pragma once

#include <cstdint>
#include <string_view>

/// The drop rule of a material on a monster (UtilityFunctions::GenMaterialAmount).
enum class Enum_MaterialDropPercentType : std::int32_t {
    Type_A = 0,
    Type_B = 1,
    Type_C = 2,
    Type_D = 3,
    Type_E = 4,
};

/// Whether the value is one of the enumeration's names (stored files carry bare integers).
constexpr bool IsDefined(Enum_MaterialDropPercentType value) {
    return static_cast<std::int32_t>(value) >= 0 && static_cast<std::int32_t>(value) <= 4;
}

constexpr std::string_view EnumTypeName(Enum_MaterialDropPercentType) { return "Enum_MaterialDropPercentType"; }

/// The value's name as written in code; settings keys are built from it. "" outside the enumeration.
constexpr std::string_view ToString(Enum_MaterialDropPercentType value) {
    switch (value) {
        case Enum_MaterialDropPercentType::Type_A: return "Type_A";
        case Enum_MaterialDropPercentType::Type_B: return "Type_B";
        case Enum_MaterialDropPercentType::Type_C: return "Type_C";
        case Enum_MaterialDropPercentType::Type_D: return "Type_D";
        case Enum_MaterialDropPercentType::Type_E: return "Type_E";
    }
    return {};
}
