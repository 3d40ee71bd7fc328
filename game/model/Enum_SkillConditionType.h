#pragma once

#include <cstdint>
#include <string_view>

/// When a skill's side effect applies.
enum class Enum_SkillConditionType : std::int32_t {
    None = 0,
    Probability = 1,
    AfterKill = 2,
};

/// Whether the value is one of the enumeration's names (stored files carry bare integers).
constexpr bool IsDefined(Enum_SkillConditionType value) {
    return static_cast<std::int32_t>(value) >= 0 && static_cast<std::int32_t>(value) <= 2;
}

constexpr std::string_view EnumTypeName(Enum_SkillConditionType) { return "Enum_SkillConditionType"; }

/// The value's name as written in code; settings keys are built from it. "" outside the enumeration.
constexpr std::string_view ToString(Enum_SkillConditionType value) {
    switch (value) {
        case Enum_SkillConditionType::None: return "None";
        case Enum_SkillConditionType::Probability: return "Probability";
        case Enum_SkillConditionType::AfterKill: return "AfterKill";
    }
    return {};
}
