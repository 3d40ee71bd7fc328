/*
 * Names the sources of earned coins, with a range test for bare integers and a lookup of each
 * name.
 */
#pragma once

#include <cstdint>
#include <string_view>

/// Where earned coins came from, for the play statistics.
enum class Enum_CoinSource : std::int32_t {
    Kill = 0,
    Dungeon = 1,
    CoinBonus = 2,
    OfflineReward = 3,
    BattlePass = 4,
    Other = 5,
};

// Relies on the values running from 0 to 5 without gaps, so a new source must raise this bound
// too.
constexpr bool IsDefined(Enum_CoinSource value) {
    return static_cast<std::int32_t>(value) >= 0 && static_cast<std::int32_t>(value) <= 5;
}

constexpr std::string_view EnumTypeName(Enum_CoinSource) { return "Enum_CoinSource"; }

constexpr std::string_view ToString(Enum_CoinSource value) {
    switch (value) {
        case Enum_CoinSource::Kill: return "Kill";
        case Enum_CoinSource::Dungeon: return "Dungeon";
        case Enum_CoinSource::CoinBonus: return "CoinBonus";
        case Enum_CoinSource::OfflineReward: return "OfflineReward";
        case Enum_CoinSource::BattlePass: return "BattlePass";
        case Enum_CoinSource::Other: return "Other";
    }
    // Reached for values such as 6.
    return {};
}
