/*
 * Charges each interval between two Observe calls to the stage recorded by the earlier call, then
 * compares battle income with away income per group of ten stages. Observe fills the groups, and
 * Table and BattlePaysAtLeastAway read them, both passing over groups with under 60 seconds.
 */
#include "tools/balance_report/CoinRate.h"

#include "game/menus/offline/UITabOfflineReward.h"
#include "game/player/UserData.h"

#include <fmt/format.h>

void CoinRate::Observe(const UserData& user, double seconds, bool inDungeonRun) {
    const double killCoins = static_cast<double>(user.myStatisticsInfo.coinByKill);
    const int stage = user.StageNum();
    // The second just ended counts for the stage it was played on, if that was a normal stage.
    if (_lastSeen >= 0 && _lastCounted && killCoins >= _lastKillCoins) {
        // Integer division finds the group's first stage: stage 27 gives 26 / 10 * 10 + 1 = 21.
        Bucket& bucket = _byTen[(_lastStage - 1) / 10 * 10 + 1];
        const double dt = seconds - _lastSeen;
        bucket.seconds += dt;
        bucket.killCoins += killCoins - _lastKillCoins;
        bucket.awayCoins += UITabOfflineReward::RewardFor(_lastStage, 60) * dt / 60;
    }
    _lastSeen = seconds;
    _lastKillCoins = killCoins;
    _lastStage = stage;
    _lastCounted = !inDungeonRun && stage > 0 && stage % 10 != 0;
}

std::string CoinRate::Table() const {
    std::string out = "kill coins a minute of battle on normal stages, beside a minute away at the same stages:\n";
    for (const auto& [first, b] : _byTen) {
        if (b.seconds < 60) continue;
        out += fmt::format("  stages {:3d}-{:3d}: battle {:6.0f}, away {:6.0f} a minute ({:.1f} min played)\n", first, first + 9,
                           b.killCoins / b.seconds * 60, b.awayCoins / b.seconds * 60, b.seconds / 60);
    }
    return out;
}

bool CoinRate::BattlePaysAtLeastAway() const {
    bool any = false;
    for (const auto& [first, b] : _byTen) {
        if (b.seconds < 60) continue;
        any = true;
        // Both sums cover the same seconds, so comparing totals equals comparing rates.
        if (b.killCoins < b.awayCoins) return false;
    }
    // False also when no group reached 60 seconds.
    return any;
}
