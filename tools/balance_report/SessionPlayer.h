#pragma once

class UserData;

/// What the balance report's player does around the fights, once a game second: watches every advert to its
/// end, takes the coin bonus whenever its button shows, buys the automatic skills with an advert whenever they
/// run out, and closes a tab that nothing else answers (so one missing panel cannot stall the others).
class SessionPlayer final {
public:
    struct Counts {
        int coinBonuses = 0;
        int autoSkillAdverts = 0;
        int tabsClosed = 0;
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
