/*
 * Turns message kinds and error codes into text, and tells whether a message kind is a listed one.
 * Both ToString overloads work alike: a listed value gives its enumerator's exact spelling, and a
 * value without a case gives its number in decimal. IsDefined has no list of its own but builds on
 * that difference, so the switch below is the one place that decides which message kinds count as
 * known.
 */
#include "game/framework/network/Enum_NetErrorCode.h"
#include "game/framework/network/Enum_NetMessageType.h"

#include <fmt/format.h>

namespace TrellFramework::Network {

std::string ToString(Enum_NetMessageType type) {
    // There is no default case, so compilers that check switches over enums can warn when a new
    // enumerator is left out.
    switch (type) {
        case Enum_NetMessageType::ping: return "ping";
        case Enum_NetMessageType::check_version: return "check_version";
        case Enum_NetMessageType::auth_device: return "auth_device";
        case Enum_NetMessageType::login: return "login";
        case Enum_NetMessageType::check_level_version: return "check_level_version";
        case Enum_NetMessageType::send_data: return "send_data";
        case Enum_NetMessageType::test_message: return "test_message";
        case Enum_NetMessageType::game_play_start: return "game_play_start";
        case Enum_NetMessageType::game_play_end: return "game_play_end";
        case Enum_NetMessageType::game_play_end_extra_coins: return "game_play_end_extra_coins";
        case Enum_NetMessageType::tutorial_state_update: return "tutorial_state_update";
        case Enum_NetMessageType::episode_progress_info: return "episode_progress_info";
        case Enum_NetMessageType::switch_episode: return "switch_episode";
        case Enum_NetMessageType::select_episode_slot: return "select_episode_slot";
        case Enum_NetMessageType::episode_clear: return "episode_clear";
        case Enum_NetMessageType::episode_startend: return "episode_startend";
        case Enum_NetMessageType::ingame_item_purchase: return "ingame_item_purchase";
        case Enum_NetMessageType::ingame_item_use: return "ingame_item_use";
        case Enum_NetMessageType::ad_reward: return "ad_reward";
        case Enum_NetMessageType::purchase_jewel: return "purchase_jewel";
        case Enum_NetMessageType::purchase_package: return "purchase_package";
        case Enum_NetMessageType::use_jewel: return "use_jewel";
        case Enum_NetMessageType::level_load: return "level_load";
        case Enum_NetMessageType::load_new_levels: return "load_new_levels";
        case Enum_NetMessageType::load_piggy_bank: return "load_piggy_bank";
        case Enum_NetMessageType::ad_view: return "ad_view";
        case Enum_NetMessageType::league_info: return "league_info";
        case Enum_NetMessageType::league_rank: return "league_rank";
        case Enum_NetMessageType::league_reward: return "league_reward";
        case Enum_NetMessageType::user_profile: return "user_profile";
        case Enum_NetMessageType::episode_special_progress_info: return "episode_special_progress_info";
    }
    // Reached by values cast from a number that has no case, so 5000 would come out as "5000".
    return fmt::format("{}", static_cast<int>(type));
}

// The same scheme for error codes: 401 gives "UnauthorizedError", while 403 has no enumerator and
// gives "403". The text alone therefore still identifies an unlisted code.
std::string ToString(Enum_NetErrorCode code) {
    switch (code) {
        case Enum_NetErrorCode::Ok: return "Ok";
        case Enum_NetErrorCode::IndexError: return "IndexError";
        case Enum_NetErrorCode::NotEnoughCoin: return "NotEnoughCoin";
        case Enum_NetErrorCode::UnauthorizedError: return "UnauthorizedError";
        case Enum_NetErrorCode::KestrelError: return "KestrelError";
        case Enum_NetErrorCode::FatalError: return "FatalError";
        case Enum_NetErrorCode::JsonParseFailed: return "JsonParseFailed";
    }
    return fmt::format("{}", static_cast<int>(code));
}

// A new message kind needs its case in ToString as well as its enumerator; until then it is
// written as a number and this returns false for it. The test also depends on no name being
// spelled as its own number. Each call builds up to three short strings, the price of not keeping
// a second list in step.
bool IsDefined(Enum_NetMessageType type) {
    // ToString names every listed kind and writes any other value as its number.
    return ToString(type) != fmt::format("{}", static_cast<int>(type));
}

}  // namespace TrellFramework::Network
