/*
 * Judges a piece against the worn piece it would replace. Against finds that rival first, then
 * compares main stats if both lead with the same ability, and otherwise falls back on Strength,
 * which gives different abilities a common scale. Rival uses the same Strength to choose between
 * two worn rings.
 */
#include "game/rules/PieceComparison.h"

#include "game/model/GameBaseData.h"
#include "game/player/UserData.h"
#include "game/rules/EquipRules.h"

#include <algorithm>
#include <cmath>

std::optional<AbilityInfo> PieceComparison::MainStat(const MyEquipInfo& piece) {
    if (piece.IsEmpty() || piece.finalAbilityInfoList.empty()) return std::nullopt;
    return piece.finalAbilityInfoList.front();
}

float PieceComparison::Strength(const MyEquipInfo& piece) {
    if (piece.IsEmpty()) return 0.0f;
    const EquipInfo* info = GameBaseData::Instance().equipBaseData.GetEquipInfo(piece.type, piece.id);
    const auto grade = static_cast<std::size_t>(piece.grade);
    // An unknown item or a grade without a multiplier has strength 0; the check also keeps the
    // index below in range.
    if (info == nullptr || grade >= info->multipleByGrade.size()) return 0.0f;
    // The level counts as at least 1, so a level 0 piece keeps its multiplier. A multiplier of 1.5
    // at level 10 gives 15.
    return info->multipleByGrade[grade] * static_cast<float>(std::max(piece.level, 1));
}

const MyEquipInfo* PieceComparison::Rival(const UserData& user, const MyEquipInfo& piece) {
    const auto worn = [&user](int slot) -> const MyEquipInfo* {
        const MyEquipInfo* p = user.GetActiveEquipInfo(slot);
        return p != nullptr && !p->IsEmpty() ? p : nullptr;
    };
    if (piece.type != Enum_EquipType::Ring) return worn(EquipRules::SlotOf(piece.type));
    const MyEquipInfo* first = worn(EquipRules::FirstRingSlot);
    const MyEquipInfo* second = worn(EquipRules::SecondRingSlot);
    // With a ring slot free nothing has to come off, so there is no rival even if the other slot
    // is filled.
    if (first == nullptr || second == nullptr) return nullptr;
    // Rings of equal strength give the first slot.
    return Strength(*second) < Strength(*first) ? second : first;
}

float PieceComparison::RivalValue(const UserData& user, const MyEquipInfo& piece) {
    const std::optional<AbilityInfo> main = MainStat(piece);
    const MyEquipInfo* rival = Rival(user, piece);
    if (!main || rival == nullptr) return 0.0f;
    // Takes the first matching entry, which is the rival's own main stat whenever both pieces lead
    // with the same ability.
    for (const AbilityInfo& a : rival->finalAbilityInfoList)
        if (a.type == main->type) return a.value;
    return 0.0f;
}

int PieceComparison::Against(const UserData& user, const MyEquipInfo& piece) {
    // A worn piece must be caught here, or it could be measured against itself or the other ring.
    if (piece.IsEmpty() || EquipRules::IsWorn(user, piece)) return 0;
    const MyEquipInfo* rival = Rival(user, piece);
    // Has to precede the reading of the rival's main stat, which dereferences the pointer.
    if (rival == nullptr) return 1;
    const std::optional<AbilityInfo> main = MainStat(piece);
    const std::optional<AbilityInfo> theirs = MainStat(*rival);
    float mine = 0, other = 0;
    // Values of different abilities have different units, so they are compared only when the types
    // agree.
    if (main && theirs && main->type == theirs->type) {
        mine = main->value;
        other = RivalValue(user, piece);
    } else {
        mine = Strength(piece);
        other = Strength(*rival);
    }
    // Within rounding of what the panel shows, two values are as good as each other.
    if (std::abs(mine - other) < 0.005f) return 0;
    return mine > other ? 1 : -1;
}
