#pragma once

#include "tools/balance_report/MenuPlayer.h"

#include <functional>
#include <string>
#include <utility>

class UserData;

/// What the balance report's player does between fights, once a game second: through the menus (MenuPlayer)
/// it claims every battle-pass step it has reached and spends its coins on the cheapest stat upgrade while
/// it can; it puts on the items it is given. It crafts nothing, casts nothing by hand and watches no adverts.
class ScriptedPlayer final {
public:
    struct Counts {
        int upgrades = 0;
        int battlePassClaims = 0;
        int itemsWorn = 0;
    };

    void Act(UserData& user);
    /// Buys what `pick` names instead of the cheapest stat (the hint-follower buys what the hand shows).
    void BuyBy(std::function<UpgradePurchase::Stat(const UserData&)> pick) { _menus.pick = std::move(pick); }
    const Counts& counts() const { return _counts; }
    /// The last thing it did, for the log.
    const std::string& lastAction() const { return _last; }
    const MenuPlayer& menus() const { return _menus; }

private:
    void Wear(UserData& user, int myId);

    MenuPlayer _menus;
    Counts _counts;
    std::string _last;
};
