#pragma once

#include <cstdint>
#include <string_view>

/// The abilities equipment grants: Amount abilities add to a stat, Percent abilities are fractions (0.1 = +10 %).
enum class Enum_AbilityType : std::int32_t {
    None = 0,
    PowerAmount = 1,
    PowerPercent = 2,
    PowerSpeedAmount = 3,
    PowerSpeedPercent = 4,
    CriticalPercent = 5,
    CriticalAmountPercent = 6,
    HpAmount = 7,
    HpPercent = 8,
    MoveSpeedAmount = 9,
    MoveSpeedPercent = 10,
    DoubleMaterialPercent = 11,
    DoubleCoinPercent = 12,
    ManaAmount = 13,
    ManaRecoverySpeed = 14,
};

/// Whether the value is one of the enumeration's names (stored files carry bare integers).
constexpr bool IsDefined(Enum_AbilityType value) {
    return static_cast<std::int32_t>(value) >= 0 && static_cast<std::int32_t>(value) <= 14;
}

constexpr std::string_view EnumTypeName(Enum_AbilityType) { return "Enum_AbilityType"; }

/// The value's name as written in code; settings keys are built from it. "" outside the enumeration.
constexpr std::string_view ToString(Enum_AbilityType value) {
    switch (value) {
        case Enum_AbilityType::None: return "None";
        case Enum_AbilityType::PowerAmount: return "PowerAmount";
        case Enum_AbilityType::PowerPercent: return "PowerPercent";
        case Enum_AbilityType::PowerSpeedAmount: return "PowerSpeedAmount";
        case Enum_AbilityType::PowerSpeedPercent: return "PowerSpeedPercent";
        case Enum_AbilityType::CriticalPercent: return "CriticalPercent";
        case Enum_AbilityType::CriticalAmountPercent: return "CriticalAmountPercent";
        case Enum_AbilityType::HpAmount: return "HpAmount";
        case Enum_AbilityType::HpPercent: return "HpPercent";
        case Enum_AbilityType::MoveSpeedAmount: return "MoveSpeedAmount";
        case Enum_AbilityType::MoveSpeedPercent: return "MoveSpeedPercent";
        case Enum_AbilityType::DoubleMaterialPercent: return "DoubleMaterialPercent";
        case Enum_AbilityType::DoubleCoinPercent: return "DoubleCoinPercent";
        case Enum_AbilityType::ManaAmount: return "ManaAmount";
        case Enum_AbilityType::ManaRecoverySpeed: return "ManaRecoverySpeed";
    }
    return {};
}
