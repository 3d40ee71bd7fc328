#include "tools/balance_report/ScriptedPlayer.h"

#include "engine/core/Prefs.h"
#include "game/characters/Hunter.h"
#include "game/menus/BotUIController.h"
#include "game/menus/UpgradePurchase.h"
#include "game/model/GameBaseData.h"
#include "game/player/UserData.h"
#include "game/stage/HpGauge.h"
#include "game/stage/StageController.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

/// How strong a catalogue item of that grade is: its grade multiplier (the catalogue's tier times grade).
float Strength(const MyEquipInfo& item) {
    if (item.IsEmpty()) return 0.0f;
    const EquipInfo* info = GameBaseData::Instance().equipBaseData.GetEquipInfo(item.type, item.id);
    const auto grade = static_cast<std::size_t>(item.grade);
    if (!info || grade >= info->multipleByGrade.size()) return 0.0f;
    return info->multipleByGrade[grade] * static_cast<float>(std::max(item.level, 1));
}

}  // namespace

void ScriptedPlayer::Act(UserData& user) {
    ClaimBattlePass(user);
    BuyUpgrades(user);
}

void ScriptedPlayer::ClaimBattlePass(UserData& user) {
    const GameBaseData& data = GameBaseData::Instance();
    while (true) {
        const int idx = user.nextBattlePassIdx;
        const int goal = data.battlePassData.GetNextGoalCount(idx);
        if (goal < 0 || user.currentBattlePassKillCount < goal) return;
        const BattlePassInfo& step = data.battlePassData.battlePassInfos[static_cast<std::size_t>(idx)];
        // The claim as the battle-pass cell makes it: an item at the player's level + 5, or coins.
        if (step.rewardType == Enum_BattlePassRewardType::Equipment) {
            const EquipInfo* info = data.equipBaseData.GetEquipInfo(step.equipType, step.equipId);
            MyEquipInfo item;
            item.id = step.equipId;
            item.level = user.GetLevel() + 5;
            item.type = step.equipType;
            item.grade = step.equipGrade;
            item.myId = user.GetNextEquipId();
            if (info)
                item.finalAbilityInfoList =
                    data.equipBaseData.MakeFinalAbilityInfoList(step.equipType, *info, item.level, item.grade);
            user.myEquipList.push_back(item);
            std::stable_sort(user.myEquipList.begin(), user.myEquipList.end(), [](const MyEquipInfo& a, const MyEquipInfo& b) {
                if (a.grade != b.grade) return a.grade > b.grade;
                return a.level > b.level;
            });
            if (BotUIController* bot = BotUIController::Instance()) bot->SetAlert(EnumBotTab::Equipment);
            engine::Prefs::SetInt(ToString(step.equipType), 1);
            _last = fmt::format("battle pass {}: {} {}", idx + 1, ToString(step.equipType), info ? info->name : "?");
            Wear(user, item.myId);
        } else {
            user.EarnCoin(step.coinAmount);
            _last = fmt::format("battle pass {}: {} coins", idx + 1, step.coinAmount);
        }
        user.myBattlePassRewardIdx.push_back(idx);
        user.nextBattlePassIdx = idx + 1;
        user.currentBattlePassKillCount = 0;
        ++_counts.battlePassClaims;
    }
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
    if (!worn[slot].IsEmpty() && Strength(worn[slot]) >= Strength(*it)) return;
    worn[slot] = *it;
    user.CheckAndSetTotalAbility();
    ++_counts.itemsWorn;
}

void ScriptedPlayer::BuyUpgrades(UserData& user) {
    bool bought = false, hp = false;
    while (true) {
        const UpgradePurchase::Stat stat = UpgradePurchase::Cheapest(user);
        if (!UpgradePurchase::Buy(user, stat)) break;
        bought = true;
        hp = hp || stat == UpgradePurchase::Stat::Hp;
        ++_counts.upgrades;
        _last = fmt::format("upgrade {} to {}", UpgradePurchase::Name(stat), UpgradePurchase::Level(user, stat));
    }
    // What the upgrade tab does after a purchase: the coin counter, and the hero's gauge after an HP level.
    StageController* stage = StageController::Instance();
    if (!bought || !stage) return;
    stage->SetCoinUI();
    if (hp && stage->hunter && stage->hunter->_hpGauge) stage->hunter->_hpGauge->SetMaxHpValue();
}
