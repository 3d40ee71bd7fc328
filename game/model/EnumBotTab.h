#pragma once

#include <array>
#include <cstddef>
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

/// The tabs' names in value order: the count, the check and the names all follow from this one list, and
/// the bottom menu's registry (BotTabs) holds one descriptor per entry.
inline constexpr std::array<std::string_view, 12> BotTabNames{
    "Upgrade",    "Equipment",     "Craft",   "Skill",      "Dungeon",   "Inventory",
    "LegendItem", "DungeonReward", "Rebirth", "BattlePass", "AdLoading", "OfflineReward",
};
static_assert(static_cast<std::size_t>(EnumBotTab::OfflineReward) + 1 == BotTabNames.size(), "one name per tab");
inline constexpr std::size_t BotTabCount = BotTabNames.size();

/// Whether the value is one of the enumeration's names (stored files carry bare integers).
constexpr bool IsDefined(EnumBotTab value) {
    return static_cast<std::int32_t>(value) >= -1 && static_cast<std::int32_t>(value) < static_cast<std::int32_t>(BotTabCount);
}

constexpr std::string_view EnumTypeName(EnumBotTab) { return "EnumBotTab"; }

/// The value's name as written in code; settings keys are built from it. "" outside the enumeration.
constexpr std::string_view ToString(EnumBotTab value) {
    if (value == EnumBotTab::None) return "None";
    if (!IsDefined(value)) return {};
    return BotTabNames[static_cast<std::size_t>(value)];
}
