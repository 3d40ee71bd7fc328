/*
 * Decides whether a battle-pass step may be claimed and pays its reward straight into the player's
 * data. Claim starts with CanClaim and touches nothing when that refuses. Otherwise it pays an
 * item or coins, records the step, and moves the ladder only if the step was the current one. The
 * claimed list and the next-step index together tell which steps are still open.
 */
#include "game/rules/BattlePassClaim.h"

#include "engine/core/Prefs.h"
#include "game/rules/RecipeCrafting.h"
#include "game/model/GameBaseData.h"
#include "game/model/MyEquipInfo.h"
#include "game/player/IUserDataListener.h"
#include "game/player/UserData.h"

#include <algorithm>
#include <cstddef>

int BattlePassClaim::ItemLevel(const UserData& user) { return user.GetLevel() + ItemLevelAbovePlayer; }

bool BattlePassClaim::CanClaim(const UserData& user, int idx) {
    const auto& steps = GameBaseData::Instance().battlePassData.battlePassInfos;
    // Claim indexes the step list with no check of its own, so this range test protects it too.
    if (idx < 0 || static_cast<std::size_t>(idx) >= steps.size()) return false;
    // Looked up before the past-step rule below; without it a past step could be claimed again and
    // again.
    const auto& claimed = user.myBattlePassRewardIdx;
    if (std::find(claimed.begin(), claimed.end(), idx) != claimed.end()) return false;
    if (idx < user.nextBattlePassIdx) return true;  // a past step left unclaimed
    // The kill count belongs to the current step alone, so a step further up is refused however
    // high the count is.
    return idx == user.nextBattlePassIdx && user.currentBattlePassKillCount >= steps[static_cast<std::size_t>(idx)].killCount;
}

std::optional<MyEquipInfo> BattlePassClaim::Claim(UserData& user, int idx) {
    if (!CanClaim(user, idx)) return std::nullopt;
    const GameBaseData& data = GameBaseData::Instance();
    const BattlePassInfo& step = data.battlePassData.battlePassInfos[static_cast<std::size_t>(idx)];
    std::optional<MyEquipInfo> made;
    if (step.rewardType == Enum_BattlePassRewardType::Equipment) {
        MyEquipInfo item;
        item.id = step.equipId;
        item.level = ItemLevel(user);
        item.type = step.equipType;
        item.grade = step.equipGrade;
        item.myId = user.GetNextEquipId();
        // An item the catalogue does not know is still handed out, but with no abilities filled in
        // here.
        if (const EquipInfo* info = data.equipBaseData.GetEquipInfo(step.equipType, step.equipId))
            item.finalAbilityInfoList = data.equipBaseData.MakeFinalAbilityInfoList(step.equipType, *info, item.level, item.grade);
        user.myEquipList.push_back(item);
        RecipeCrafting::SortMyEquipList(user);
        if (IUserDataListener* screens = user.Listener()) screens->SetAlert(EnumBotTab::Equipment);
        engine::Prefs::SetInt(ToString(step.equipType), 1);
        // A copy of the local item, so the sorting of the inventory above does not matter to the
        // caller.
        made = item;
    } else {
        user.EarnCoin(step.coinAmount, Enum_CoinSource::BattlePass);
    }
    user.myBattlePassRewardIdx.push_back(idx);
    // Claiming an older step leaves the running count alone. With step 4 current, claiming 2
    // changes neither value, while claiming 4 makes 5 current and drops any kills beyond the
    // requirement.
    if (idx == user.nextBattlePassIdx) {
        user.nextBattlePassIdx += 1;
        user.currentBattlePassKillCount = 0;
    }
    return made;
}
