#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The dungeons.
enum class DungeonType : std::int32_t {
    CRAFT_ALL = 0,
    SKILL = 1,
    RUNE = 2,
    COIN = 3,
    CRAFT_ABC = 4,
    CRAFT_DEF = 5,
};

/// Whether the value is one of the enumeration's names (stored files carry bare integers).
constexpr bool IsDefined(DungeonType value) {
    return static_cast<std::int32_t>(value) >= 0 && static_cast<std::int32_t>(value) <= 5;
}

constexpr std::string_view EnumTypeName(DungeonType) { return "DungeonType"; }

/// The value's name as written in code; settings keys are built from it. "" outside the enumeration.
constexpr std::string_view ToString(DungeonType value) {
    switch (value) {
        case DungeonType::CRAFT_ALL: return "CRAFT_ALL";
        case DungeonType::SKILL: return "SKILL";
        case DungeonType::RUNE: return "RUNE";
        case DungeonType::COIN: return "COIN";
        case DungeonType::CRAFT_ABC: return "CRAFT_ABC";
        case DungeonType::CRAFT_DEF: return "CRAFT_DEF";
    }
    return {};
}

/// The key of the dungeon's name in the text table, as its cell in the dungeons menu and its title in a run show it.
inline std::string DungeonCaptionKey(DungeonType value) { return "dungeon." + std::string(ToString(value)); }

/// The dungeon's name in English (the text table's entries are what the screens show).
constexpr std::string_view DungeonCaption(DungeonType value) {
    switch (value) {
        case DungeonType::CRAFT_ALL: return "Material Dungeon (All Materials)";
        case DungeonType::SKILL: return "Skill dungeon";
        case DungeonType::RUNE: return "Artifact dungeon";
        case DungeonType::COIN: return "Gold dungeon";
        case DungeonType::CRAFT_ABC: return "Material dungeon (tooth, claw, stone)";
        case DungeonType::CRAFT_DEF: return "Material dungeon (scales, horns, bones)";
    }
    return {};
}
