#pragma once

#include "game/player/StatUpgrades.h"

#include <array>
#include <string_view>

class UserData;

/// The coin purchase of one stat upgrade (the rows of StatUpgrades: attack power, maximum HP, HP recovery):
/// the next level costs the current level x 100 coins. The Upgrade tab's buttons and the scripted player of
/// the balance report both buy through it; the caller refreshes the coin counter and the hero's HP gauge.
class UpgradePurchase final {
public:
    using Stat = StatUpgrades::Id;

    /// Every stat, in the catalogue's order.
    static constexpr const std::array<Stat, StatUpgrades::Count>& Stats = StatUpgrades::Ids;
    /// The stat's upgrade level.
    static int Level(const UserData& user, Stat stat) { return StatUpgrades::Level(user, stat); }
    /// The price of the stat's next level: level x 100 (a level below 1 costs as level 1).
    static int Price(const UserData& user, Stat stat) { return StatUpgrades::Price(user, stat); }
    /// The coins reach the price and the stat is below its cap.
    static bool CanAfford(const UserData& user, Stat stat);
    /// One upgrade: spends the price, raises the level and recomputes the hero's totals. False, and nothing
    /// changed, when it cannot be afforded.
    static bool Buy(UserData& user, Stat stat);
    /// The stat with the lowest price (catalogue order on a tie).
    static Stat Cheapest(const UserData& user);
    static std::string_view Name(Stat stat) { return StatUpgrades::Of(stat).caption; }
};
