#pragma once

#include <cstdint>
#include <string_view>

/// The placement of an advert, reported with advert events.
enum class Enum_AD_Type : std::int32_t {
    Life_Popup = 0,
    Booster_Slide = 1,
    Item_Popup = 2,
    move3_Popup = 3,
    move3_Popup_Ingame = 4,
    x2_Coin = 5,
    Fail_Count = 6,
    Clear_Count = 7,
    Lobby_reward = 8,
    Episode_reward = 9,
    etc = 10,
    auto_skill = 11,
    bonus_coin = 12,
    dungeon_craft_all = 13,
    dungeon_skill = 14,
    offline_reward = 15,
};

/// Whether the value is one of the enumeration's names (stored files carry bare integers).
constexpr bool IsDefined(Enum_AD_Type value) {
    return static_cast<std::int32_t>(value) >= 0 && static_cast<std::int32_t>(value) <= 15;
}

constexpr std::string_view EnumTypeName(Enum_AD_Type) { return "Enum_AD_Type"; }

/// The value's name as written in code; settings keys are built from it. "" outside the enumeration.
constexpr std::string_view ToString(Enum_AD_Type value) {
    switch (value) {
        case Enum_AD_Type::Life_Popup: return "Life_Popup";
        case Enum_AD_Type::Booster_Slide: return "Booster_Slide";
        case Enum_AD_Type::Item_Popup: return "Item_Popup";
        case Enum_AD_Type::move3_Popup: return "move3_Popup";
        case Enum_AD_Type::move3_Popup_Ingame: return "move3_Popup_Ingame";
        case Enum_AD_Type::x2_Coin: return "x2_Coin";
        case Enum_AD_Type::Fail_Count: return "Fail_Count";
        case Enum_AD_Type::Clear_Count: return "Clear_Count";
        case Enum_AD_Type::Lobby_reward: return "Lobby_reward";
        case Enum_AD_Type::Episode_reward: return "Episode_reward";
        case Enum_AD_Type::etc: return "etc";
        case Enum_AD_Type::auto_skill: return "auto_skill";
        case Enum_AD_Type::bonus_coin: return "bonus_coin";
        case Enum_AD_Type::dungeon_craft_all: return "dungeon_craft_all";
        case Enum_AD_Type::dungeon_skill: return "dungeon_skill";
        case Enum_AD_Type::offline_reward: return "offline_reward";
    }
    return {};
}
