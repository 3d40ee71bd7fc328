#pragma once

#include <array>
#include <string_view>

class UserData;

/// The coin purchase of one stat upgrade (attack power, maximum HP, HP recovery): the next level costs the
/// current level x 100 coins. The Upgrade tab's buttons and the scripted player of the balance report both
/// buy through it; the caller refreshes the coin counter and the hero's HP gauge.
class UpgradePurchase final {
public:
    enum class Stat { Power, Hp, Recovery };
    static constexpr std::array<Stat, 3> Stats{Stat::Power, Stat::Hp, Stat::Recovery};

    /// The stat's upgrade level.
    static int Level(const UserData& user, Stat stat);
    /// The price of the stat's next level: level x 100.
    static int Price(const UserData& user, Stat stat);
    static bool CanAfford(const UserData& user, Stat stat);
    /// One upgrade: spends the price, raises the level and recomputes the hero's totals. False, and nothing
    /// changed, when the coins do not reach the price.
    static bool Buy(UserData& user, Stat stat);
    /// The stat with the lowest price (attack, HP, recovery on a tie).
    static Stat Cheapest(const UserData& user);
    static std::string_view Name(Stat stat);
};
