#pragma once

#include <map>
#include <string>
#include <vector>

class UserData;

/// Watches the player record once a second of play and keeps what the pacing goals ask about: when each
/// system was first used, and the longest stretch of play without anything new (a stage further in the run,
/// a level, an item, a skill level or a rebirth level). Time away does not count towards a stretch, nor does
/// time in dungeon runs: each run pays its own reward panel, and the stretch is meant to find the walls.
class ProgressTracker final {
public:
    /// The systems a player should have met within the first two hours, in the order they are reported.
    static const std::vector<std::string>& Systems();

    /// `inDungeonRun`: the hero is in a dungeon run (or on the way back), which the stretch clock skips.
    void Observe(const UserData& user, double playedSeconds, bool inDungeonRun = false);

    /// When a system was first used (seconds of play); negative: never.
    double FirstUse(const std::string& system) const;
    /// The last of the first uses, or negative when a system was never used.
    double AllUsedAt() const;
    struct Stretch {
        double from = 0, to = 0;
        /// Seconds of it spent on the stages (dungeon runs left out).
        double onStages = 0;
        double Minutes() const { return onStages / 60.0; }
    };
    /// The longest stretch without progress, up to `now`.
    Stretch Longest(double now) const;
    /// When the first rebirth happened; negative: never.
    double FirstRebirth() const { return FirstUse("rebirth"); }
    /// One line per system for the console and the summary.
    std::string Table() const;

private:
    void Use(const std::string& system, double t);
    void Progress(double t);

    bool _primed = false;
    int _runStage = 0, _level = 0, _items = 0, _skillLevels = 0, _rebirthLv = 0, _upgrades = 0, _claims = 0;
    int _deckSlots = 0;
    std::string _worn;
    std::map<std::string, double> _firstUse;
    double _lastProgress = 0;
    double _lastSeen = 0;
    double _sinceProgress = 0;  // seconds on the stages since the last progress
    Stretch _longest;
};
