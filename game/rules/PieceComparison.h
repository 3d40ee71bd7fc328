#pragma once

#include "game/model/AbilityInfo.h"
#include "game/model/MyEquipInfo.h"

#include <optional>

class UserData;

/// How a piece stands against what the hero wears in its place: by its main stat (its first ability)
/// against the same ability of the worn piece, or, when the two lead with different abilities (rings of
/// other gems), by their catalogue strength at their grade and level.
class PieceComparison final {
public:
    static std::optional<AbilityInfo> MainStat(const MyEquipInfo& piece);
    /// The worn piece it would replace: its kind's slot; for a ring an empty ring slot, else the weaker ring.
    /// Null when that slot is empty.
    static const MyEquipInfo* Rival(const UserData& user, const MyEquipInfo& piece);
    /// The main stat's value on the rival (0 when the rival lacks that ability or there is none).
    static float RivalValue(const UserData& user, const MyEquipInfo& piece);
    /// +1 better than the rival (or filling an empty slot), 0 as good, −1 worse. A worn piece is 0.
    static int Against(const UserData& user, const MyEquipInfo& piece);
    /// The catalogue's grade multiplier times the level.
    static float Strength(const MyEquipInfo& piece);
};
