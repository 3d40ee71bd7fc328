#pragma once

#include <cstdint>
#include <string_view>

/// The hero's skills; None marks an empty skill slot.
enum class Enum_SkillType : std::int32_t {
    None = 0,
    CuttingSoul = 1,
    SoulBlade = 2,
    ShadowBlade = 3,
    FrenzyDestroyer = 4,
    PredatorHunt = 5,
    BloodyHunt = 6,
    MortalSword = 7,
    DarkAttack = 8,
    CuttingShadow = 9,
    JudgementSpear = 10,
    LucentBlow = 11,
    DivineCharge = 12,
};

/// Whether the value is one of the enumeration's names (stored files carry bare integers).
constexpr bool IsDefined(Enum_SkillType value) {
    return static_cast<std::int32_t>(value) >= 0 && static_cast<std::int32_t>(value) <= 12;
}

constexpr std::string_view EnumTypeName(Enum_SkillType) { return "Enum_SkillType"; }

/// The value's name as written in code; settings keys are built from it. "" outside the enumeration.
constexpr std::string_view ToString(Enum_SkillType value) {
    switch (value) {
        case Enum_SkillType::None: return "None";
        case Enum_SkillType::CuttingSoul: return "CuttingSoul";
        case Enum_SkillType::SoulBlade: return "SoulBlade";
        case Enum_SkillType::ShadowBlade: return "ShadowBlade";
        case Enum_SkillType::FrenzyDestroyer: return "FrenzyDestroyer";
        case Enum_SkillType::PredatorHunt: return "PredatorHunt";
        case Enum_SkillType::BloodyHunt: return "BloodyHunt";
        case Enum_SkillType::MortalSword: return "MortalSword";
        case Enum_SkillType::DarkAttack: return "DarkAttack";
        case Enum_SkillType::CuttingShadow: return "CuttingShadow";
        case Enum_SkillType::JudgementSpear: return "JudgementSpear";
        case Enum_SkillType::LucentBlow: return "LucentBlow";
        case Enum_SkillType::DivineCharge: return "DivineCharge";
    }
    return {};
}
