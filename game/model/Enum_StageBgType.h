#pragma once

#include <cstdint>
#include <string_view>

/// The background kinds of normal stages.
enum class Enum_StageBgType : std::int32_t {
    A = 0,
    B = 1,
    C = 2,
    D = 3,
    E = 4,
    F = 5,
};

/// Whether the value is one of the enumeration's names (stored files carry bare integers).
constexpr bool IsDefined(Enum_StageBgType value) {
    return static_cast<std::int32_t>(value) >= 0 && static_cast<std::int32_t>(value) <= 5;
}

constexpr std::string_view EnumTypeName(Enum_StageBgType) { return "Enum_StageBgType"; }

/// The value's name as written in code; settings keys are built from it. "" outside the enumeration.
constexpr std::string_view ToString(Enum_StageBgType value) {
    switch (value) {
        case Enum_StageBgType::A: return "A";
        case Enum_StageBgType::B: return "B";
        case Enum_StageBgType::C: return "C";
        case Enum_StageBgType::D: return "D";
        case Enum_StageBgType::E: return "E";
        case Enum_StageBgType::F: return "F";
    }
    return {};
}
