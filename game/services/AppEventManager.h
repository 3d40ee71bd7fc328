#pragma once

#include "game/model/DungeonType.h"
#include "game/model/Enum_AD_Step.h"
#include "game/model/Enum_AD_Type.h"
#include "game/model/Enum_EquipType.h"
#include "game/services/AppEventParams.h"

#include <optional>
#include <string>
#include <string_view>

/// The game's analytics events: one operation per event, each with its fixed name and parameter keys,
/// handed to the social/analytics SDK. A few are sent only once per installation.
class AppEventManager final {
public:
    /// Hands one event to the SDK unchanged.
    static void SendEvent(std::string_view eventName, const AppEventParams& param,
                          std::optional<float> valueToSum = std::nullopt);

    /// True on every call during the first launch of this installation, false on every later launch.
    static bool IsFirstPlay();

    /// Install and first level, on the first launch only (IsFirstPlay).
    static void AppEvent_APP_INSTALL();
    static void AppEvent_APP_START();
    static void AppEvent_PLAYER_LEVEL(int num);
    /// First arrival at a new stage; reports the player's highest stage.
    static void AppEvent_STAGE_FIRST(int stageNumMax);
    static void AppEvent_STAGE_PLAY(int num);
    static void AppEvent_SKILL_USE();
    static void AppEvent_CRAFT_USE_ONE();
    static void AppEvent_CRAFT_USE_ALL();
    /// The craft event of the item kind; nothing for None. Throws std::out_of_range ("type") outside the
    /// enumeration.
    static void AppEvent_CRAFT_TYPE(Enum_EquipType type);
    static void AppEvent_CRAFT_WEAPON();
    static void AppEvent_CRAFT_SHIELD();
    static void AppEvent_CRAFT_HELMET();
    static void AppEvent_CRAFT_ARMOR();
    static void AppEvent_CRAFT_RING();
    static void AppEvent_CRAFT_RING_LEVEL_5_STAGE(int stageNumMax);
    static void AppEvent_CRAFT_UNLOCK_ALL_STAGE(int stageNumMax);
    /// Once per installation.
    static void AppEvent_INVENTORY_EQUIP_AUTO();
    /// Once per installation.
    static void AppEvent_INVENTORY_EQUIP_MANUAL();
    /// The entry event of the dungeon; nothing for RUNE. Throws std::out_of_range ("type") outside the
    /// enumeration.
    static void AppEvent_DUNGEON_ENTER(DungeonType type);
    static void AppEvent_DUNGEON_ENTER_MATERIAL_ALL();
    static void AppEvent_DUNGEON_ENTER_SKILL();
    static void AppEvent_DUNGEON_ENTER_GOLD();
    static void AppEvent_DUNGEON_ENTER_MATERIAL_A();
    static void AppEvent_DUNGEON_ENTER_MATERIAL_B();
    static void AppEvent_REWARD_AD_WATCHING_STARTED(Enum_AD_Step step, Enum_AD_Type type);
    static void AppEvent_REWARD_AD_LOAD_FAILED(Enum_AD_Type type);
    static void AppEvent_REWARD_AD_WATCHING_COMPLETED(Enum_AD_Type type);
    static void AppEvent_INTERSTITAL_AD_WATCHING_STARTED(Enum_AD_Type type);
    /// An event named by `step` itself.
    static void AppEvent_REWARD_AD_WAIT_POPUP(std::string_view step, Enum_AD_Type type);
    static void AppEvent_PP_POPUP_FUNNEL_M_1(std::string_view step);

    /// Posts a debug event to the chat webhook of the build's settings; nothing is sent when no webhook
    /// is configured. `valueToSum` is not used.
    static void SendAppEventToJandi(std::string_view eventName, std::optional<float> valueToSum,
                                    const AppEventParams& dicParam);
    /// The webhook's JSON body for an event.
    static std::string JandiBody(std::string_view eventName, const AppEventParams& dicParam);

    /// A new launch of the app (tests): forgets this process's first-launch answer; the stored settings
    /// decide again.
    static void ResetLaunch() { isFirstPlay = false; }

    static constexpr std::string_view kFirstOpenKey = "FirstOpen";
    static constexpr std::string_view kDevicePlatform = "android";

private:
    static void SendValueEvent(std::string_view eventName, int value);
    /// Sends the event unless its settings key says it already was, then marks it.
    static void SendOnce(std::string_view eventName);
    static void SendAdEvent(std::string_view eventName, Enum_AD_Type type);

    // Shared by every event: cleared and refilled before each send, valid only during one operation.
    static inline AppEventParams dicParam;
    static inline bool isFirstPlay = false;
};
