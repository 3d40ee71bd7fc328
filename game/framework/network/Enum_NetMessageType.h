#pragma once

#include <string>

namespace TrellFramework::Network {

/// The message kinds of the protocol; only `login` is sent by this game.
enum class Enum_NetMessageType : int {
    ping = 99,
    check_version = 100,
    auth_device = 101,
    login = 102,
    check_level_version = 103,
    send_data = 104,
    test_message = 105,
    game_play_start = 106,
    game_play_end = 107,
    game_play_end_extra_coins = 108,
    tutorial_state_update = 109,
    episode_progress_info = 300,
    switch_episode = 301,
    select_episode_slot = 302,
    episode_clear = 303,
    episode_startend = 304,
    ingame_item_purchase = 305,
    ingame_item_use = 306,
    ad_reward = 307,
    purchase_jewel = 500,
    purchase_package = 501,
    use_jewel = 502,
    level_load = 503,
    load_new_levels = 504,
    load_piggy_bank = 505,
    ad_view = 506,
    league_info = 507,
    league_rank = 508,
    league_reward = 509,
    user_profile = 510,
    episode_special_progress_info = 511,
};

/// The kind's name ("login"); a value outside the list is written as its number.
std::string ToString(Enum_NetMessageType type);
/// Whether the value is one of the listed kinds (a cache file carries bare integers).
bool IsDefined(Enum_NetMessageType type);

}  // namespace TrellFramework::Network
