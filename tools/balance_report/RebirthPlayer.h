#pragma once

#include <vector>

class UserData;

/// The balance report's rebirth rule, once a game second: once a rebirth is offered (past stage 30), rebirth
/// through the rebirth tab when the run has stalled (no stage further for `stallMinutes` of play on the
/// stages: minutes in dungeon runs are no tries at the wall) or the stage has reached `atStage`, whichever
/// comes first.
class RebirthPlayer final {
public:
    double stallMinutes = 12;
    int atStage = 70;

    void Act(UserData& user, double seconds);
    /// When each rebirth was asked for (seconds of play).
    const std::vector<double>& rebirths() const { return _rebirths; }

private:
    int _runBest = 0;
    double _runBestAt = 0;
    double _lastSeen = 0;
    bool _waiting = false;  // the rebirth plays out in its tab
    int _rebirthCount = 0;
    std::vector<double> _rebirths;
};
