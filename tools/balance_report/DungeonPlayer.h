#pragma once

#include "game/model/DungeonType.h"

#include <map>
#include <string>
#include <vector>

class UserData;

/// The balance report's dungeon-goer, once a game second: enters every dungeon it may as soon as its
/// cool-down is over, through the dungeons tab's own cells; while a cool-down runs it takes the advert
/// re-entries the desktop advert grants (watching it to the end); claims the reward panel after each run.
class DungeonPlayer final {
public:
    struct Counts {
        std::map<DungeonType, int> entries;
        int advertEntries = 0;
        int coins = 0;
        int materials = 0;
        int skillGrants = 0;
    };
    /// The sum of the twelve skills' levels at a moment of the run.
    struct SkillLevels {
        double seconds;
        int total;
    };

    /// Off: it enters only when a cool-down is over, never through an advert.
    bool takeAdverts = true;

    void Act(UserData& user, double seconds);
    const Counts& counts() const { return _counts; }
    const std::vector<SkillLevels>& skillLevels() const { return _skillLevels; }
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
    double _firstEntry = -1;
    double _nextSkillSample = 0;
    bool _wasInRun = false;
};
