#pragma once

#include <cstdint>
#include <string_view>

/// Whom a skill hits.
enum class Enum_SkillTargetType : std::int32_t {
    One = 0,
    Front = 1,
    Surrounding = 2,
    All = 3,
};

/// Whether the value is one of the enumeration's names (stored files carry bare integers).
constexpr bool IsDefined(Enum_SkillTargetType value) {
    return static_cast<std::int32_t>(value) >= 0 && static_cast<std::int32_t>(value) <= 3;
}

constexpr std::string_view EnumTypeName(Enum_SkillTargetType) { return "Enum_SkillTargetType"; }

/// The value's name as written in code; settings keys are built from it. "" outside the enumeration.
constexpr std::string_view ToString(Enum_SkillTargetType value) {
    switch (value) {
        case Enum_SkillTargetType::One: return "One";
        case Enum_SkillTargetType::Front: return "Front";
        case Enum_SkillTargetType::Surrounding: return "Surrounding";
        case Enum_SkillTargetType::All: return "All";
    }
    return {};
}
