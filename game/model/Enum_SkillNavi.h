#pragma once

#include <cstdint>
#include <string_view>

/// Which of the three skill decks is active.
enum class Enum_SkillNavi : std::int32_t {
    First = 0,
    Second = 1,
    Third = 2,
};

/// Whether the value is one of the enumeration's names (stored files carry bare integers).
constexpr bool IsDefined(Enum_SkillNavi value) {
    return static_cast<std::int32_t>(value) >= 0 && static_cast<std::int32_t>(value) <= 2;
}

constexpr std::string_view EnumTypeName(Enum_SkillNavi) { return "Enum_SkillNavi"; }

/// The value's name as written in code; settings keys are built from it. "" outside the enumeration.
constexpr std::string_view ToString(Enum_SkillNavi value) {
    switch (value) {
        case Enum_SkillNavi::First: return "First";
        case Enum_SkillNavi::Second: return "Second";
        case Enum_SkillNavi::Third: return "Third";
    }
    return {};
}
