#pragma once

#include <optional>

struct MyEquipInfo;
class UserData;

/// The claim of one battle-pass step, as one rule for every claimer (the tab's cells, the balance report):
/// coins, or an item of the step's kind, id and grade at the player's level + 5, added to the inventory
/// (sorted by grade, then level), with the equipment tab's alert and new-item mark; the step is recorded
/// and, when it is the current one, the ladder moves on with the count back at zero.
class BattlePassClaim final {
public:
    static constexpr int ItemLevelAbovePlayer = 5;

    /// Whether step `idx` can be claimed now: reached and not claimed yet.
    static bool CanClaim(const UserData& user, int idx);
    /// Claims step `idx`; returns the new item for an item reward. Does nothing (and returns nothing) when
    /// the step cannot be claimed.
    static std::optional<MyEquipInfo> Claim(UserData& user, int idx);
    /// The level of an item claimed now.
    static int ItemLevel(const UserData& user);
};
