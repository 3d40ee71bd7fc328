/*
 * Plays one second of menu work and dresses the hero in what it yields. Act lets MenuPlayer do the
 * claiming and buying, works out what happened by comparing the record and the claim count before
 * and after, and passes a claimed item to Wear. Wear puts it on only where it beats what is there,
 * by the measure in Strength.
 */
#include "tools/balance_report/ScriptedPlayer.h"

#include "game/model/GameBaseData.h"
#include "game/player/UserData.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

/// How strong a catalogue item of that grade is: its grade multiplier (the catalogue's tier times grade).
float Strength(const MyEquipInfo& item) {
    // An empty slot, an unknown item or a grade outside the table ranks lowest, at 0.
    if (item.IsEmpty()) return 0.0f;
    const EquipInfo* info = GameBaseData::Instance().equipBaseData.GetEquipInfo(item.type, item.id);
    const auto grade = static_cast<std::size_t>(item.grade);
    if (!info || grade >= info->multipleByGrade.size()) return 0.0f;
    // Level 0 counts as 1, so an item never levelled still shows its grade: multiplier 3 gives 3
    // at levels 0 and 1, and 6 at level 2.
    return info->multipleByGrade[grade] * static_cast<float>(std::max(item.level, 1));
}

}  // namespace

void ScriptedPlayer::Act(UserData& user) {
    const int levelsBefore = user.powerLv + user.hpLv + user.recoveryLv;
    const int claimsBefore = _menus.counts().battlePassClaims;
    _menus.Act(user);
    const int levels = user.powerLv + user.hpLv + user.recoveryLv - levelsBefore;
    if (levels > 0) _counts.upgrades += levels;  // a rebirth resets the levels: that is no purchase
    _counts.battlePassClaims = _menus.counts().battlePassClaims;
    if (levels > 0) _last = fmt::format("upgrades to {}/{}/{}", user.powerLv, user.hpLv, user.recoveryLv);
    if (_counts.battlePassClaims > claimsBefore) _last = fmt::format("battle pass {} claimed", user.nextBattlePassIdx);
    // An id of 0 means that there is nothing to put on.
    if (const int item = _menus.TakeClaimedItem()) Wear(user, item);
}

void ScriptedPlayer::Wear(UserData& user, int myId) {
    auto it = std::find_if(user.myEquipList.begin(), user.myEquipList.end(),
                           [myId](const MyEquipInfo& e) { return e.myId == myId; });
    if (it == user.myEquipList.end() || it->type == Enum_EquipType::None) return;
    auto& worn = user.activeEquipInfoList;
    if (worn.size() < UserData::ActiveEquipSlotCount) worn.resize(UserData::ActiveEquipSlotCount, MyEquipInfo{MyEquipInfo::EmptyId});
    std::size_t slot = static_cast<std::size_t>(it->type) - 1;
    if (it->type == Enum_EquipType::Ring) {
        // The empty ring slot, else the weaker ring.
        if (!worn[4].IsEmpty() && (worn[5].IsEmpty() || Strength(worn[5]) < Strength(worn[4]))) slot = 5;
    }
    // A tie keeps the worn item.
    if (!worn[slot].IsEmpty() && Strength(worn[slot]) >= Strength(*it)) return;
    worn[slot] = *it;
    // The hero's totals depend on what is worn, so they are worked out again after the swap.
    user.CheckAndSetTotalAbility();
    ++_counts.itemsWorn;
}
