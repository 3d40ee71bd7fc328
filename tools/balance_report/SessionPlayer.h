#pragma once

#include <map>
#include <string>

class UserData;

/// What the balance report's player does around the fights, once a game second: watches every advert to its
/// end, claims the offline reward (doubled by an advert when one is ready), takes the coin bonus whenever its
/// button shows, buys the automatic skills with an advert whenever they run out, and closes a tab that nothing
/// else answers (so one missing panel cannot stall the others).
class SessionPlayer final {
public:
    struct Counts {
        int coinBonuses = 0;
        int autoSkillAdverts = 0;
        int offlineClaims = 0;
        int offlineAdverts = 0;
        /// Tabs left open with nobody acting on them, closed, by tab.
        std::map<std::string, int> closedByTab;
    };

    /// A tab left open this long with nobody acting on it is closed.
    static constexpr double StuckTabSeconds = 8;

    void Act(UserData& user, double seconds);
    const Counts& counts() const { return _counts; }

private:
    Counts _counts;
    int _openTab = -1;
    double _openSince = 0;
};
