/*
 * Turns game happenings into analytics events and hands them to the analytics SDK through
 * SendEvent. Most operations refill one shared parameter list through a small helper (a single
 * VALUE, or the advert type with the platform) and send it at once, so the list means nothing
 * between calls. Stored settings keys carry the once-per-installation state: one marks the first
 * launch, and each once-only event uses its own name as the key. Separately, an event can be
 * posted as JSON to a chat webhook, which bypasses the SDK and reports only failures to the log.
 */
#include "game/services/AppEventManager.h"

#include "game/framework/core/BuildSettings.h"
#include "game/framework/core/TLog.h"
#include "game/services/AppEventName.h"
#include "game/services/SdkRegistry.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/net/HttpClient.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

// The static local is built on the first call, so the log is ready whenever an event needs it.
const TrellFramework::TLog& MyLog() {
    static const TrellFramework::TLog log("AppEvent");
    return log;
}

/// An enumeration value as the SDK gets it: the member's name, or the number for a value outside.
template <class E>
std::string EnumName(E value) {
    // An empty text from ToString counts as a value outside the enumeration; such a value 99
    // travels as "99" instead of as a blank parameter.
    const std::string_view name = ToString(value);
    return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
}

/// The system language as the engine's language names it ("Korean", "English", …), from the locale.
std::string SystemLanguageName() {
    // Ordered by POSIX precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG. The first
    // one that is set and not empty wins, so an empty LC_ALL does not hide a useful LANG.
    const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::string locale;
    for (const char* var : vars) {
        const char* value = std::getenv(var);
        if (value != nullptr && *value != '\0') {
            locale = value;
            break;
        }
    }
    // Only the language part counts: "ko_KR.UTF-8" gives "ko", and "zh_CN" and "zh_TW" both end as
    // Chinese. With no locale found, substr(0, 2) of the empty string is valid and gives an empty
    // code.
    const std::string code = locale.substr(0, 2);
    static const std::pair<const char*, const char*> names[] = {
        {"ko", "Korean"}, {"en", "English"}, {"ja", "Japanese"}, {"zh", "Chinese"}, {"de", "German"},
        {"fr", "French"}, {"es", "Spanish"}, {"pt", "Portuguese"}, {"ru", "Russian"}, {"it", "Italian"}};
    for (const auto& [c, name] : names)
        if (code == c) return name;
    // Reached for a language not in the table, for the "C" and "POSIX" locales and when no
    // variable is set.
    return "Unknown";
}

// The branch must be `if constexpr`: the lambda is compiled once for int and once for std::string,
// and std::to_string would not compile for the text.
std::string ValueText(const AppEventValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int>) return std::to_string(v);
            else return v;
        },
        value);
}

}  // namespace

// Every SDK event of this class passes through here. Only the name is logged, not the parameters.
void AppEventManager::SendEvent(std::string_view eventName, const AppEventParams& param,
                                std::optional<float> valueToSum) {
    MyLog().Log("{}", eventName);
    SdkRegistry::Analytics().LogAppEvent(eventName, valueToSum, param);
}

// The first call of the first launch also uses up the "first" mark by storing the key. The
// in-memory flag has to be tested before the key: later calls in that same launch find the key
// already stored and would otherwise answer false. In the next launch the flag starts false, the
// key exists, and the answer is false.
bool AppEventManager::IsFirstPlay() {
    if (isFirstPlay) return true;
    if (engine::Prefs::HasKey(kFirstOpenKey)) return false;
    engine::Prefs::SetInt(kFirstOpenKey, 1);
    // Stored at once: a crash in the first session must not make the next launch a first one again.
    engine::Prefs::Save();
    isFirstPlay = true;
    return true;
}

// Clearing first is what keeps the previous event's parameters out of this one, since the list is
// shared.
void AppEventManager::SendValueEvent(std::string_view eventName, int value) {
    dicParam.clear();
    dicParam.emplace_back("VALUE", value);
    SendEvent(eventName, dicParam);
}

// The event name doubles as the settings key, so renaming such an event makes it go out once more
// on existing installations. The mark is saved before the send: a crash in between loses the event
// rather than repeating it.
void AppEventManager::SendOnce(std::string_view eventName) {
    if (engine::Prefs::HasKey(eventName)) return;
    engine::Prefs::SetInt(eventName, 1);
    engine::Prefs::Save();
    SendValueEvent(eventName, 1);
}

// The platform is converted explicitly because AppEventValue holds a std::string, and a
// string_view does not turn into one implicitly.
void AppEventManager::SendAdEvent(std::string_view eventName, Enum_AD_Type type) {
    dicParam.clear();
    dicParam.emplace_back("ACCESSED_BY", EnumName(type));
    dicParam.emplace_back("DEVICE_PLATFORM", std::string(kDevicePlatform));
    SendEvent(eventName, dicParam);
}

// IsFirstPlay stays true for the whole first launch, so each call made during it sends both
// events, the install first and then level 1.
void AppEventManager::AppEvent_APP_INSTALL() {
    if (!IsFirstPlay()) return;
    SendValueEvent(AppEventName::APP_INSTALL, 1);
    AppEvent_PLAYER_LEVEL(1);
}

// An event that only says something happened carries VALUE 1; one with an argument carries that
// number instead.
void AppEventManager::AppEvent_APP_START() { SendValueEvent(AppEventName::APP_START, 1); }
void AppEventManager::AppEvent_PLAYER_LEVEL(int num) { SendValueEvent(AppEventName::PLAYER_LEVEL, num); }
void AppEventManager::AppEvent_STAGE_FIRST(int stageNumMax) { SendValueEvent(AppEventName::STAGE_FIRST, stageNumMax); }
void AppEventManager::AppEvent_STAGE_PLAY(int num) { SendValueEvent(AppEventName::STAGE_PLAY, num); }
void AppEventManager::AppEvent_SKILL_USE() { SendValueEvent(AppEventName::SKILL_USE, 1); }
void AppEventManager::AppEvent_CRAFT_USE_ONE() { SendValueEvent(AppEventName::CRAFT_USE_ONE, 1); }
void AppEventManager::AppEvent_CRAFT_USE_ALL() { SendValueEvent(AppEventName::CRAFT_USE_ALL, 1); }

// The switch has no default, so a compiler that checks enumeration switches can point out a newly
// added kind. A value outside the enumeration matches no case and falls through to the throw.
// Sword is reported under the weapon event.
void AppEventManager::AppEvent_CRAFT_TYPE(Enum_EquipType type) {
    switch (type) {
        case Enum_EquipType::None: return;
        case Enum_EquipType::Sword: AppEvent_CRAFT_WEAPON(); return;
        case Enum_EquipType::Shield: AppEvent_CRAFT_SHIELD(); return;
        case Enum_EquipType::Helmet: AppEvent_CRAFT_HELMET(); return;
        case Enum_EquipType::Armor: AppEvent_CRAFT_ARMOR(); return;
        case Enum_EquipType::Ring: AppEvent_CRAFT_RING(); return;
    }
    throw std::out_of_range("type");
}

void AppEventManager::AppEvent_CRAFT_WEAPON() { SendValueEvent(AppEventName::CRAFT_WEAPON, 1); }
void AppEventManager::AppEvent_CRAFT_SHIELD() { SendValueEvent(AppEventName::CRAFT_SHIELD, 1); }
void AppEventManager::AppEvent_CRAFT_HELMET() { SendValueEvent(AppEventName::CRAFT_HELMET, 1); }
void AppEventManager::AppEvent_CRAFT_ARMOR() { SendValueEvent(AppEventName::CRAFT_ARMOR, 1); }
void AppEventManager::AppEvent_CRAFT_RING() { SendValueEvent(AppEventName::CRAFT_RING, 1); }

// VALUE is the stage number passed in, not the ring's level: stage 37 is sent as VALUE 37.
void AppEventManager::AppEvent_CRAFT_RING_LEVEL_5_STAGE(int stageNumMax) {
    SendValueEvent(AppEventName::CRAFT_RING_LEVEL_5_STAGE, stageNumMax);
}

void AppEventManager::AppEvent_CRAFT_UNLOCK_ALL_STAGE(int stageNumMax) {
    SendValueEvent(AppEventName::CRAFT_UNLOCK_ALL_STAGE, stageNumMax);
}

// The automatic and manual events have separate keys, so sending one does not use up the other.
void AppEventManager::AppEvent_INVENTORY_EQUIP_AUTO() { SendOnce(AppEventName::INVENTORY_EQUIP_AUTO); }
void AppEventManager::AppEvent_INVENTORY_EQUIP_MANUAL() { SendOnce(AppEventName::INVENTORY_EQUIP_MANUAL); }

// Event names differ from the dungeon types here: COIN is reported as GOLD, CRAFT_ABC as
// MATERIAL_A and CRAFT_DEF as MATERIAL_B. RUNE returns quietly, while a value outside the
// enumeration reaches the throw.
void AppEventManager::AppEvent_DUNGEON_ENTER(DungeonType type) {
    switch (type) {
        case DungeonType::CRAFT_ALL: AppEvent_DUNGEON_ENTER_MATERIAL_ALL(); return;
        case DungeonType::SKILL: AppEvent_DUNGEON_ENTER_SKILL(); return;
        case DungeonType::RUNE: return;
        case DungeonType::COIN: AppEvent_DUNGEON_ENTER_GOLD(); return;
        case DungeonType::CRAFT_ABC: AppEvent_DUNGEON_ENTER_MATERIAL_A(); return;
        case DungeonType::CRAFT_DEF: AppEvent_DUNGEON_ENTER_MATERIAL_B(); return;
    }
    throw std::out_of_range("type");
}

void AppEventManager::AppEvent_DUNGEON_ENTER_MATERIAL_ALL() { SendValueEvent(AppEventName::DUNGEON_ENTER_MATERIAL_ALL, 1); }
void AppEventManager::AppEvent_DUNGEON_ENTER_SKILL() { SendValueEvent(AppEventName::DUNGEON_ENTER_SKILL, 1); }
void AppEventManager::AppEvent_DUNGEON_ENTER_GOLD() { SendValueEvent(AppEventName::DUNGEON_ENTER_GOLD, 1); }
void AppEventManager::AppEvent_DUNGEON_ENTER_MATERIAL_A() { SendValueEvent(AppEventName::DUNGEON_ENTER_MATERIAL_A, 1); }
void AppEventManager::AppEvent_DUNGEON_ENTER_MATERIAL_B() { SendValueEvent(AppEventName::DUNGEON_ENTER_MATERIAL_B, 1); }

// Fills the list itself because SendAdEvent has no place for STEP, which goes in front of the two
// parameters they share.
void AppEventManager::AppEvent_REWARD_AD_WATCHING_STARTED(Enum_AD_Step step, Enum_AD_Type type) {
    dicParam.clear();
    dicParam.emplace_back("STEP", EnumName(step));
    dicParam.emplace_back("ACCESSED_BY", EnumName(type));
    dicParam.emplace_back("DEVICE_PLATFORM", std::string(kDevicePlatform));
    SendEvent(AppEventName::REWARD_AD_WATCHING_STARTED, dicParam);
}

void AppEventManager::AppEvent_REWARD_AD_LOAD_FAILED(Enum_AD_Type type) {
    SendAdEvent(AppEventName::REWARD_AD_LOAD_FAILED, type);
}

void AppEventManager::AppEvent_REWARD_AD_WATCHING_COMPLETED(Enum_AD_Type type) {
    SendAdEvent(AppEventName::REWARD_AD_WATCHING_COMPLETED, type);
}

void AppEventManager::AppEvent_INTERSTITAL_AD_WATCHING_STARTED(Enum_AD_Type type) {
    SendAdEvent(AppEventName::INTERSTITAL_AD_WATCHING_STARTED, type);
}

// Here `step` is the event's name and does not appear among the parameters; in the popup funnel
// below it is the STEP parameter under a fixed name.
void AppEventManager::AppEvent_REWARD_AD_WAIT_POPUP(std::string_view step, Enum_AD_Type type) {
    SendAdEvent(step, type);
}

void AppEventManager::AppEvent_PP_POPUP_FUNNEL_M_1(std::string_view step) {
    dicParam.clear();
    dicParam.emplace_back("STEP", std::string(step));
    dicParam.emplace_back("DEVICE_PLATFORM", std::string(kDevicePlatform));
    dicParam.emplace_back("DEVICE_LANGUAGE", SystemLanguageName());
    SendEvent(AppEventName::PP_POPUP_FUNNEL_M_1, dicParam);
}

// The parameter `dicParam` hides the shared member of that name, so only the caller's list is
// read. Each pair adds "key: value, ", and the last separator stays: VALUE 1 gives "VALUE: 1, ".
// ordered_json keeps the members in the order they are assigned here.
std::string AppEventManager::JandiBody(std::string_view eventName, const AppEventParams& dicParam) {
    std::string description;
    for (const auto& [key, value] : dicParam) description += key + ": " + ValueText(value) + ", ";
    nlohmann::ordered_json info;
    info["title"] = std::string(eventName);
    info["description"] = description;
    nlohmann::ordered_json body;
    body["body"] = "Debug Log Trace";
    body["connectColor"] = "#FF9966";
    body["connectInfo"] = nlohmann::ordered_json::array({info});
    // Compact output. The replace handler puts U+FFFD in place of invalid UTF-8, where the default
    // handler would throw.
    return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AppEventManager::SendAppEventToJandi(std::string_view eventName, std::optional<float> /*valueToSum*/,
                                          const AppEventParams& dicParam) {
    const std::string url = TrellFramework::BuildSettings::WebhookUrl();
    if (url.empty()) return;
    // The webhook URL is a secret of the build: it never reaches the log, not even on failure.
    auto request = std::make_shared<engine::net::HttpRequest>(
        engine::net::HttpMethod::Post, url,
        [title = std::string(eventName)](engine::net::HttpRequest& done, const engine::net::HttpResponse* response) {
            // The callback owns a copy of the name, since the caller's view may be gone by the
            // time the answer arrives. A null response means none came, and the request's state
            // then tells an abort from silence.
            if (response != nullptr && response->IsSuccess) return;
            if (response != nullptr)
                MyLog().LogError("Chat webhook refused the event {} (status {})", title, response->StatusCode);
            else
                MyLog().LogError("Chat webhook post of the event {} failed ({})", title,
                                 done.State() == engine::net::RequestState::Aborted ? "aborted" : "no answer");
        });
    request->AddHeader("Accept", "application/vnd.tosslab.jandi-v2+json");
    request->AddHeader("Content-Type", "application/json");
    request->SetRawData(JandiBody(eventName, dicParam));
    request->SetTimeout(30);
    // Ownership moves to the client here, so headers, body and timeout have to be set before this
    // line.
    engine::net::HttpClient::Shared().Send(std::move(request));
}
