#pragma once

#include <cstdint>
#include <string_view>

/// The menu tabs that the bottom menu opens; None means no tab is open.
enum class EnumBotTab : std::int32_t {
    None = -1,
    Upgrade = 0,
    Equipment = 1,
    Craft = 2,
    Skill = 3,
    Dungeon = 4,
    Inventory = 5,
    LegendItem = 6,
    DungeonReward = 7,
    Rebirth = 8,
    BattlePass = 9,
    AdLoading = 10,
    OfflineReward = 11,
};

/// Whether the value is one of the enumeration's names (stored files carry bare integers).
constexpr bool IsDefined(EnumBotTab value) {
    return static_cast<std::int32_t>(value) >= -1 && static_cast<std::int32_t>(value) <= 11;
}

constexpr std::string_view EnumTypeName(EnumBotTab) { return "EnumBotTab"; }

/// The value's name as written in code; settings keys are built from it. "" outside the enumeration.
constexpr std::string_view ToString(EnumBotTab value) {
    switch (value) {
        case EnumBotTab::None: return "None";
        case EnumBotTab::Upgrade: return "Upgrade";
        case EnumBotTab::Equipment: return "Equipment";
        case EnumBotTab::Craft: return "Craft";
        case EnumBotTab::Skill: return "Skill";
        case EnumBotTab::Dungeon: return "Dungeon";
        case EnumBotTab::Inventory: return "Inventory";
        case EnumBotTab::LegendItem: return "LegendItem";
        case EnumBotTab::DungeonReward: return "DungeonReward";
        case EnumBotTab::Rebirth: return "Rebirth";
        case EnumBotTab::BattlePass: return "BattlePass";
        case EnumBotTab::AdLoading: return "AdLoading";
        case EnumBotTab::OfflineReward: return "OfflineReward";
    }
    return {};
}
