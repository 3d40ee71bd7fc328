/*
 * Holds the text of every named analytics event in one place, so that senders share a constant
 * instead of repeating a literal. The texts reach the SDK unchanged, which makes a different
 * spelling a different event. The views point at string literals, which live as long as the
 * program, so they can be kept or passed on freely.
 */
#pragma once

#include <string_view>

/// The analytics event names of the framework; each constant's value is its name.
struct AppEventName final {
    // Sent by the game.
    static constexpr std::string_view APP_INSTALL = "APP_INSTALL";
    static constexpr std::string_view APP_START = "APP_START";
    // Also sent with level 1 right after APP_INSTALL on the first launch.
    static constexpr std::string_view PLAYER_LEVEL = "PLAYER_LEVEL";
    static constexpr std::string_view STAGE_FIRST = "STAGE_FIRST";
    static constexpr std::string_view STAGE_PLAY = "STAGE_PLAY";
    static constexpr std::string_view SKILL_USE = "SKILL_USE";
    static constexpr std::string_view CRAFT_USE_ONE = "CRAFT_USE_ONE";
    static constexpr std::string_view CRAFT_USE_ALL = "CRAFT_USE_ALL";
    // Stands for the Sword item kind; the other four craft names below match their kinds.
    static constexpr std::string_view CRAFT_WEAPON = "CRAFT_WEAPON";
    static constexpr std::string_view CRAFT_SHIELD = "CRAFT_SHIELD";
    static constexpr std::string_view CRAFT_HELMET = "CRAFT_HELMET";
    static constexpr std::string_view CRAFT_ARMOR = "CRAFT_ARMOR";
    static constexpr std::string_view CRAFT_RING = "CRAFT_RING";
    // This and the next event report a stage number as their VALUE, not a plain 1.
    static constexpr std::string_view CRAFT_RING_LEVEL_5_STAGE = "CRAFT_RING_LEVEL_5_STAGE";
    static constexpr std::string_view CRAFT_UNLOCK_ALL_STAGE = "CRAFT_UNLOCK_ALL_STAGE";
    // These two texts are also settings keys that record the event as sent. Changing one loses
    // that record, and the event goes out again on installations that had already sent it.
    static constexpr std::string_view INVENTORY_EQUIP_AUTO = "INVENTORY_EQUIP_AUTO";
    static constexpr std::string_view INVENTORY_EQUIP_MANUAL = "INVENTORY_EQUIP_MANUAL";
    static constexpr std::string_view DUNGEON_ENTER_MATERIAL_ALL = "DUNGEON_ENTER_MATERIAL_ALL";
    static constexpr std::string_view DUNGEON_ENTER_SKILL = "DUNGEON_ENTER_SKILL";
    // Sent for the COIN dungeon.
    static constexpr std::string_view DUNGEON_ENTER_GOLD = "DUNGEON_ENTER_GOLD";
    // MATERIAL_A belongs to the CRAFT_ABC dungeon and MATERIAL_B to CRAFT_DEF.
    static constexpr std::string_view DUNGEON_ENTER_MATERIAL_A = "DUNGEON_ENTER_MATERIAL_A";
    static constexpr std::string_view DUNGEON_ENTER_MATERIAL_B = "DUNGEON_ENTER_MATERIAL_B";
    static constexpr std::string_view REWARD_AD_WATCHING_STARTED = "REWARD_AD_WATCHING_STARTED";
    static constexpr std::string_view REWARD_AD_LOAD_FAILED = "REWARD_AD_LOAD_FAILED";
    static constexpr std::string_view REWARD_AD_WATCHING_COMPLETED = "REWARD_AD_WATCHING_COMPLETED";
    // The spelling INTERSTITAL is part of the text that is sent, so it has to stay the same for
    // the event to remain one series.
    static constexpr std::string_view INTERSTITAL_AD_WATCHING_STARTED = "INTERSTITAL_AD_WATCHING_STARTED";
    // One name covers all steps of the funnel; the step itself travels in the STEP parameter.
    static constexpr std::string_view PP_POPUP_FUNNEL_M_1 = "PP_POPUP_FUNNEL_M_1";

    // The rest of the framework's vocabulary.
    static constexpr std::string_view INITIAL_LAUNCH_FUNNEL = "INITIAL_LAUNCH_FUNNEL";
    static constexpr std::string_view FIRST_SESSION_TIME = "FIRST_SESSION_TIME";
    static constexpr std::string_view INITIAL_LAUNCH_FUNNEL_OBJ = "INITIAL_LAUNCH_FUNNEL_OBJ";
    static constexpr std::string_view LEVEL_STARTED = "LEVEL_STARTED";
    static constexpr std::string_view LEVEL_CLEARED = "LEVEL_CLEARED";
    static constexpr std::string_view LEVEL_FAILED = "LEVEL_FAILED";
    static constexpr std::string_view PURCHASE_STEP = "PURCHASE_STEP";
    static constexpr std::string_view PURCHASES = "PURCHASES";
    static constexpr std::string_view COIN_EARNED = "COIN_EARNED";
    static constexpr std::string_view OBJ_INSTALLED = "OBJ_INSTALLED";
    static constexpr std::string_view BUTTON_CLICKED = "BUTTON_CLICKED";
    static constexpr std::string_view OBJECT_CHANGE = "OBJECT_CHANGE";
    static constexpr std::string_view REWARD_AD_START_WAIT = "REWARD_AD_START_WAIT";
    static constexpr std::string_view REWARD_AD_WAIT_AND_WATCH_START = "REWARD_AD_WAIT_AND_WATCH_START";
    static constexpr std::string_view REWARD_AD_CANCEL_WAIT = "REWARD_AD_CANCEL_WAIT";
    static constexpr std::string_view JEWEL_CONSUMED = "JEWEL_CONSUMED";
    static constexpr std::string_view SHARE_CLICKED = "SHARE_CLICKED";
    static constexpr std::string_view SESSION_SOUND_CHECK = "SESSION_SOUND_CHECK";
    static constexpr std::string_view OPEN_EPISODE = "OPEN_EPISODE";
    static constexpr std::string_view JEWEL_PURCHASED_M = "JEWEL_PURCHASED_M";
};
