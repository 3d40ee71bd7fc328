#pragma once

#include <cstdint>
#include <string_view>

/// A skill's side effect; the skill's buffValue is its amount.
enum class Enum_SkillBuffType : std::int32_t {
    None = 0,
    OneMoreSkill = 1,
    HpRecoverPercent = 2,
    StunSeconds = 3,
    ManaRecoverAmount = 4,
    AddSkillPowerPercent = 5,
};

/// Whether the value is one of the enumeration's names (stored files carry bare integers).
constexpr bool IsDefined(Enum_SkillBuffType value) {
    return static_cast<std::int32_t>(value) >= 0 && static_cast<std::int32_t>(value) <= 5;
}

constexpr std::string_view EnumTypeName(Enum_SkillBuffType) { return "Enum_SkillBuffType"; }

/// The value's name as written in code; settings keys are built from it. "" outside the enumeration.
constexpr std::string_view ToString(Enum_SkillBuffType value) {
    switch (value) {
        case Enum_SkillBuffType::None: return "None";
        case Enum_SkillBuffType::OneMoreSkill: return "OneMoreSkill";
        case Enum_SkillBuffType::HpRecoverPercent: return "HpRecoverPercent";
        case Enum_SkillBuffType::StunSeconds: return "StunSeconds";
        case Enum_SkillBuffType::ManaRecoverAmount: return "ManaRecoverAmount";
        case Enum_SkillBuffType::AddSkillPowerPercent: return "AddSkillPowerPercent";
    }
    return {};
}
