#pragma once

#include "game/model/DungeonType.h"

#include <map>
#include <string>
#include <vector>

class UserData;

/// The balance report's dungeon-goer, once a game second: enters every dungeon it may as soon as its
/// cool-down is over, through the dungeons tab's own cells; while a cool-down runs it takes the advert
/// re-entries the desktop advert grants (watching it to the end) once the run is stuck: no stage further for
/// `advertStallMinutes` on the stages, as a player reaches for them at a wall (taken whenever they are offered,
/// they kept the hero in runs for hours on end, since runs pay no experience); claims the reward panel after each run.
class DungeonPlayer final {
public:
    struct Counts {
        std::map<DungeonType, int> entries;
        int advertEntries = 0;
        int coins = 0;
        int materials = 0;
        int skillGrants = 0;
    };
    /// One endless material run: when it began, how long the hero lasted, what he had at its entry.
    struct EndlessRun {
        double start = 0;
        double seconds = 0;
        int kills = 0;
        float heroHp = 0, heroPower = 0, heroRecovery = 0;
        /// Cut off by the end of a session (the quit settles it) rather than ended by the hero's fall.
        bool cut = false;
    };
    /// The sum of the twelve skills' levels at a moment of the run.
    struct SkillLevels {
        double seconds;
        int total;
    };

    /// Off: it enters only when a cool-down is over, never through an advert.
    bool takeAdverts = true;
    /// Minutes on the stages without a stage further before advert re-entries are taken.
    double advertStallMinutes = 3;

    void Act(UserData& user, double seconds);
    const Counts& counts() const { return _counts; }
    const std::vector<SkillLevels>& skillLevels() const { return _skillLevels; }
    const std::vector<EndlessRun>& endlessRuns() const { return _endlessRuns; }
    /// The session ends (the app quits): an endless run under way is cut off, not ended by a fall.
    void SessionEnds();
    /// The endless runs' lengths for the console, with the goal checked.
    std::string EndlessSummary() const;
    /// The hero should fall within this many minutes of an endless run at every point of the play.
    static constexpr double EndlessGoalMinMinutes = 2, EndlessGoalMaxMinutes = 4;
    /// When it entered its first dungeon (seconds of game time; negative: never).
    double firstEntry() const { return _firstEntry; }
    /// A summary for the console.
    std::string Summary() const;

    static constexpr double SkillLevelSampleSeconds = 1800;

private:
    /// Finishes what is on screen: the advert when it can be closed, the reward panel, the advert-loading tab.
    bool FinishOnScreen();
    void Enter(UserData& user, double seconds);
    void CountRun();

    /// An advert entry asked for: paid once the type's advert count falls.
    struct PendingAdvert {
        DungeonType type = DungeonType::CRAFT_ALL;
        int before = 0;
        bool active = false;
    };
    void SettleAdvert(UserData& user);

    Counts _counts;
    PendingAdvert _pendingAdvert;
    std::vector<SkillLevels> _skillLevels;
    std::vector<EndlessRun> _endlessRuns;
    /// The endless run under way, timed from its set-up (negative: none).
    double _endlessStart = -1;
    void TimeEndlessRun(const UserData& user, double seconds);
    double _firstEntry = -1;
    double _nextSkillSample = 0;
    bool _wasInRun = false;
    /// The run's best stage and the seconds on the stages since it last moved.
    int _runBest = 0;
    double _stuckSeconds = 0, _lastSeen = 0;
    void WatchRun(const UserData& user, double seconds);
};
