#pragma once

#include "game/rules/UpgradePurchase.h"

#include <functional>
#include <optional>
#include <string>

class UserData;

/// The balance report's shopper, once a game second, through the menus' own code: in the Upgrade tab it
/// taps the cheapest stat (or the one `pick` names) while it can pay, and holds its button through the next
/// second when that stat stays the pick (the hold repeats faster and faster); in the battle-pass tab it presses Claim on every
/// step it has reached; an offline reward showing at start it claims.
class MenuPlayer final {
public:
    struct Counts {
        int taps = 0;
        int holds = 0;
        int battlePassClaims = 0;
        int offlineRewards = 0;
    };

    /// The stat it buys next; unset: the cheapest.
    std::function<UpgradePurchase::Stat(const UserData&)> pick;

    void Act(UserData& user);
    const Counts& counts() const { return _counts; }
    /// The item claimed last (myId), for the wearer; 0 when none since the last call.
    int TakeClaimedItem();

private:
    UpgradePurchase::Stat Pick(const UserData& user) const;
    void ReleaseHold();
    void BuyUpgrades(UserData& user);
    void ClaimBattlePass(UserData& user);
    void TakeOfflineReward();

    Counts _counts;
    std::optional<UpgradePurchase::Stat> _held;
    int _claimedItem = 0;
};
