/*
 * Holds the table of stats bought with coins and answers level, price and reset requests from it.
 * Each row points at the record's own level member, so the methods reach the right field without a
 * switch over the ids.
 */
#include "game/player/StatUpgrades.h"

#include "game/player/UserData.h"

#include <algorithm>
#include "engine/core/ProgrammingError.h"
#include <limits>

namespace {

// The price of a level must stay an int: the cap is the highest level whose price does.
constexpr int Cap = std::numeric_limits<int>::max() / StatUpgrades::PricePerLevel;

// Of uses the id as an index, so the rows must stay in the order of Id.
const std::array<StatUpgrades::Row, StatUpgrades::Count> Rows{{
    {StatUpgrades::Id::Power, &UserData::powerLv, "powerLv", "stat.power", "Attack", "Power", "icons/stat_attack", 5,
     &HeroTotals::power, "", Cap},
    {StatUpgrades::Id::Hp, &UserData::hpLv, "hpLv", "stat.hp", "HP", "Hp", "icons/stat_hp", 50, &HeroTotals::hp, "",
     Cap},
    {StatUpgrades::Id::Recovery, &UserData::recoveryLv, "recoveryLv", "stat.recovery", "HP Recovery", "Recovery",
     "icons/stat_recovery", 5, &HeroTotals::recovery, "", Cap},
}};

}  // namespace

const std::array<StatUpgrades::Row, StatUpgrades::Count>& StatUpgrades::All() { return Rows; }

const StatUpgrades::Row& StatUpgrades::Of(Id id) {
    const auto i = static_cast<std::size_t>(id);
    if (i < Rows.size() && Rows[i].id == id) return Rows[i];  // the rows are in the order of the ids
    engine::ProgrammingError("a stat upgrade outside the catalogue");
    // If ProgrammingError returns, the caller still gets a valid row.
    return Rows.front();
}

int StatUpgrades::Level(const UserData& user, Id id) { return user.*Of(id).level; }

int StatUpgrades::Price(const UserData& user, Id id) {
    // Clamped before multiplying: level 0 costs 100 like level 1, and the cap of 21474836 costs
    // 2147483600, which still fits an int.
    return std::clamp(Level(user, id), FirstLevel, Of(id).cap) * PricePerLevel;
}

void StatUpgrades::ResetLevels(UserData& user) {
    for (const Row& row : Rows) user.*row.level = FirstLevel;
}
