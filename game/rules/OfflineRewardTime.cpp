/*
 * Moves the stored unpaid seconds into the player's offline time, once per stored value.
 */
#include "game/rules/OfflineRewardTime.h"

#include "engine/core/Prefs.h"
#include "game/player/UserData.h"

#include <algorithm>
#include <cstdint>

void OfflineRewardTime::TakeUnpaidTime(UserData& user) {
    if (!engine::Prefs::HasKey(UnpaidSecondsKey)) return;
    const std::int64_t owed = std::max(engine::Prefs::GetInt(UnpaidSecondsKey), 0);
    // Deleted and saved before the time is added, so a later start does not add it again.
    engine::Prefs::DeleteKey(UnpaidSecondsKey);
    engine::Prefs::Save();
    // Summed in 64 bits so that two large values cannot overflow before the cap.
    const std::int64_t total = static_cast<std::int64_t>(std::max(user.offlineRewardTime, 0)) + owed;
    user.offlineRewardTime = static_cast<int>(std::min<std::int64_t>(total, UserData::OfflineRewardTimeMax));
}
