#pragma once

#include "game/model/Enum_AbilityType.h"
#include "game/model/Enum_EquipType.h"
#include "game/model/Enum_Grade.h"
#include "game/model/MyEquipInfo.h"
#include "game/player/HeroTotals.h"

#include <array>
#include <optional>
#include <vector>

class UserData;

/// What the equipment and inventory tabs do to the player's items, apart from their widgets (the balance
/// report's scripted player equips and discards by the same rules): which piece is worn, automatic
/// equipping, discarding, and the totals a piece would give if it were worn.
class EquipRules final {
public:
    static constexpr int FirstRingSlot = 4;
    static constexpr int SecondRingSlot = 5;
    static constexpr int GradeCount = 5;

    /// The worn-item slot of a kind: its value minus 1, or the second ring's slot.
    static int SlotOf(Enum_EquipType type, bool isSecondRing = false);
    /// Whether the piece is worn: a ring in either ring slot, any other piece in its kind's slot.
    static bool IsWorn(const UserData& user, const MyEquipInfo& piece);
    /// The value of the piece's last entry of that ability; 0 when it has none.
    static float AbilityValue(const MyEquipInfo& piece, Enum_AbilityType type);
    /// The ability automatic equipping compares for a kind (sword attack, shield attack speed, helmet walking
    /// speed, armor HP). When no catalogue item of the kind grants it, the ability the kind's first catalogue
    /// item lists first, so the slot is not left out for good.
    static Enum_AbilityType AutoEquipAbility(Enum_EquipType type);
    /// Puts the best pieces on (by AutoEquipAbility, rings by level, id, then grade) and returns the slots
    /// whose piece changed. The totals are not recomputed here.
    static std::vector<int> AutoEquip(UserData& user);
    /// Wears the piece in the slot (the slots are made up to six first).
    static void Equip(UserData& user, int slot, const MyEquipInfo& piece);
    /// Removes the first owned piece with that number; false when there is none.
    static bool Sell(UserData& user, int myId);
    /// Removes every unworn piece of the kind whose grade is selected (index = Enum_Grade); the count removed.
    static int SellAll(UserData& user, Enum_EquipType type, const std::array<bool, GradeCount>& grades);
    /// How many pieces of each grade SellAll would remove, without removing any.
    static std::array<int, GradeCount> SellAllCounts(const UserData& user, Enum_EquipType type,
                                                     const std::array<bool, GradeCount>& grades);
    /// The totals with the piece in `slot` and the worn pieces elsewhere.
    static std::optional<HeroTotals> PreviewTotals(const UserData& user, const MyEquipInfo& piece, int slot);
};
