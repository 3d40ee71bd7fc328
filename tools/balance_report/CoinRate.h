#pragma once

#include <map>
#include <string>

class UserData;

/// Kill coins a minute of battle on the normal stages, by ten stages, beside what the same minutes away
/// would have paid at those stages (the offline reward's rate). Boss stages, dungeon runs and time away are
/// left out; walking, deaths and the way back after a fall are in, as a player's minute of battle has them.
class CoinRate final {
public:
    /// Once a second of play.
    void Observe(const UserData& user, double seconds, bool inDungeonRun);
    /// One line per ten stages played, and whether battle paid at least time away in every one of them.
    std::string Table() const;
    bool BattlePaysAtLeastAway() const;

private:
    struct Bucket {
        double seconds = 0;
        double killCoins = 0;
        double awayCoins = 0;  // the same seconds away, at the stages they were played on
    };
    std::map<int, Bucket> _byTen;  // key: first stage of the ten (1, 11, 21, ...)
    double _lastSeen = -1;
    double _lastKillCoins = 0;
    int _lastStage = 0;
    bool _lastCounted = false;
};
