#pragma once

#include "game/player/HeroTotals.h"

#include <array>
#include <cstddef>
#include <string_view>

class UserData;

/// The stat upgrades bought with coins, one row each: the record's level member (saved under its name), the
/// caption and icon the Upgrade tab shows, what one level adds to which of the hero's totals, and the
/// highest level. The record's totals, upgrade alert, mending and resets, the purchase rule and the tab's
/// rows all read this table, so a new stat is a new row (with its member in the record and its icon).
class StatUpgrades final {
public:
    enum class Id { Power, Hp, Recovery };
    /// Every id, in the order of the rows.
    static constexpr std::array Ids{Id::Power, Id::Hp, Id::Recovery};
    static constexpr std::size_t Count = Ids.size();

    struct Row {
        Id id;
        /// The record's member holding the level, and its name in the save.
        int UserData::*level;
        const char* saveName;
        /// The name in the text table, and the English one the rules and tools print.
        std::string_view captionKey;
        std::string_view caption;
        /// The tab's row object ("Upgrade/…/Power") and its icon.
        std::string_view rowName;
        std::string_view icon;
        /// What each level above the first adds to `total`, before the equipment and rebirth factors.
        int gainPerLevel;
        float HeroTotals::*total;
        /// Shown after the gain ("+5"); empty for a plain number.
        std::string_view unit;
        /// The highest level that can be bought; the mending lowers a saved level above it.
        int cap;
    };

    /// Every level starts here, and a rebirth or a full restart returns to it.
    static constexpr int FirstLevel = 1;
    /// The price of the next level: level x 100 coins.
    static constexpr int PricePerLevel = 100;

    /// The rows in the order the save, the tab and the rules list them.
    static const std::array<Row, Count>& All();
    static const Row& Of(Id id);

    static int Level(const UserData& user, Id id);
    /// The price of the next level, level x 100; a level below the first costs as the first does, so no
    /// level is ever free.
    static int Price(const UserData& user, Id id);
    /// The level is below the stat's cap: one more can be bought.
    static bool BelowCap(const UserData& user, Id id) { return Level(user, id) < Of(id).cap; }
    /// Every stat back to the first level (rebirth, full restart).
    static void ResetLevels(UserData& user);
};
