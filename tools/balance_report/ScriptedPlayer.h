#pragma once

#include <string>

class UserData;

/// What the balance report's player does between fights, once a game second: claims every battle-pass step
/// it has reached, puts on the items it is given, and spends its coins on the cheapest stat upgrade while it
/// can. It crafts nothing, casts nothing by hand and watches no adverts.
class ScriptedPlayer final {
public:
    struct Counts {
        int upgrades = 0;
        int battlePassClaims = 0;
        int itemsWorn = 0;
    };

    void Act(UserData& user);
    const Counts& counts() const { return _counts; }
    /// The last thing it did, for the log.
    const std::string& lastAction() const { return _last; }

private:
    void ClaimBattlePass(UserData& user);
    void Wear(UserData& user, int myId);
    void BuyUpgrades(UserData& user);

    Counts _counts;
    std::string _last;
};
