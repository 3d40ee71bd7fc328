#pragma once

#include <cstdint>
#include <string_view>

/// What a battle-pass step pays.
enum class Enum_BattlePassRewardType : std::int32_t {
    Gold = 0,
    Equipment = 1,
};

/// Whether the value is one of the enumeration's names (stored files carry bare integers).
constexpr bool IsDefined(Enum_BattlePassRewardType value) {
    return static_cast<std::int32_t>(value) >= 0 && static_cast<std::int32_t>(value) <= 1;
}

constexpr std::string_view EnumTypeName(Enum_BattlePassRewardType) { return "Enum_BattlePassRewardType"; }

/// The value's name as written in code; settings keys are built from it. "" outside the enumeration.
constexpr std::string_view ToString(Enum_BattlePassRewardType value) {
    switch (value) {
        case Enum_BattlePassRewardType::Gold: return "Gold";
        case Enum_BattlePassRewardType::Equipment: return "Equipment";
    }
    return {};
}
