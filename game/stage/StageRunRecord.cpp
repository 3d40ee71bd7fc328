// A run the player can trust: the Leave control, the run kept in the player record so that a quit or a
// crash settles it at the next start, and what waits from the last session (its panel, a booked entry).
#include "game/stage/StageController.h"

#include "engine/core/Log.h"
#include "game/battle/IBattleMenu.h"
#include "game/framework/ui/BackButtonHandler.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"

#include <fmt/format.h>

#include <algorithm>

void StageController::LeaveDungeon() {
    if (!_isDungeon) return;
    engine::Log::Info(fmt::format("The {} run is left", ToString(_dungeonType)));
    ReturnToStage();
}

void StageController::RegisterLeaveKey(bool on) {
    using TrellFramework::BackButtonHandler;
    const TrellFramework::Action leave = TrellFramework::Action::Bind<&StageController::LeaveDungeon>(*this);
    if (on) {
        if (BackButtonHandler* back = BackButtonHandler::Instance()) back->RegisterEvent(leave);
    } else if (BackButtonHandler::HasInstance()) {
        if (BackButtonHandler* back = BackButtonHandler::Instance()) back->RemoveEvent(leave);
    }
}

void StageController::HookIntoSaves() {
    if (!DataManager::HasInstance()) return;
    DataManager* data = DataManager::Instance();
    if (data == nullptr) return;
    _dataManager = data;
    _beforeSaveId = data->AddBeforeSave([this](bool quitting) { PutRunInRecord(quitting); });
}

void StageController::UnhookFromSaves() {
    if (auto* data = static_cast<DataManager*>(_dataManager.get())) data->RemoveBeforeSave(_beforeSaveId);
    _dataManager.reset();
}

void StageController::PutRunInRecord(bool quitting) {
    if (!_isDungeon || userData == nullptr) return;
    MyDungeonRunInfo& run = User().myDungeonRunInfo;
    run.state = MyDungeonRunInfo::On;
    run.type = _dungeonType;
    run.bossKills = killSkillBossCount;
    run.rewardCoin = dungeonRewardCoin;
    run.rewardMaterial = dungeonRewardMaterial;
    if (!quitting) return;
    // The app goes away mid-run: the run ends here as its end would, and its panel waits for the next start.
    _isDungeon = false;
    if (_dungeonType == DungeonType::SKILL) CalculateSkillDungeonReward();
    run.bossKills = 0;
    run.rewardSkill.clear();
    for (std::size_t i = 0; i < dungeonRewardSkill.size() && i < dungeonRewardSkillPoint.size(); ++i)
        run.rewardSkill.push_back({dungeonRewardSkill[i], dungeonRewardSkillPoint[i]});
    run.state = MyDungeonRunInfo::Settled;
    engine::Log::Info(fmt::format("The {} run is settled at the quit", ToString(_dungeonType)));
}

void StageController::SettleRunOfLastSession() {
    const MyDungeonRunInfo run = User().myDungeonRunInfo;
    User().myDungeonRunInfo = MyDungeonRunInfo{};
    if (run.state == MyDungeonRunInfo::Booked) {
        // Paid for (cool-down or advert) and cut off before it began: the run is still the player's.
        if (run.type == DungeonType::RUNE) return;
        _pendingRunEntry = true;
        _pendingEntryType = run.type;
        _pendingEntryByAdvert = run.byAdvert;
        return;
    }
    if (run.state != MyDungeonRunInfo::On && run.state != MyDungeonRunInfo::Settled) return;
    _dungeonType = run.type;
    dungeonRewardCoin = std::max(run.rewardCoin, 0);
    dungeonRewardMaterial = run.rewardMaterial;
    dungeonRewardSkill.clear();
    dungeonRewardSkillPoint.clear();
    if (run.state == MyDungeonRunInfo::On) {
        // Cut off by a crash: its coins and materials are in the record already, its skill points are paid now.
        killSkillBossCount = std::clamp(run.bossKills, 0, DungeonBossCount);
        if (run.type == DungeonType::SKILL) CalculateSkillDungeonReward();
        killSkillBossCount = 0;
    } else {
        for (const SkillGrantInfo& grant : run.rewardSkill) {
            dungeonRewardSkill.push_back(grant.type);
            dungeonRewardSkillPoint.push_back(grant.point);
        }
    }
    engine::Log::Info(fmt::format("The {} run of the last session is settled", ToString(run.type)));
    _pendingRunPanel = CountRunReward() > 0;
    // Written at once: the record no longer holds the run, so a crash now cannot pay it twice.
    if (DataManager* data = static_cast<DataManager*>(_dataManager.get())) data->SavePlayerRecord();
}

void StageController::UpdatePendingRun() {
    if (!_pendingRunPanel && !_pendingRunEntry) return;
    // After the opening fade, and behind any tab the start opened (the welcome back).
    if (botMenu == nullptr || botMenu->CurrentTab() != EnumBotTab::None || _isChangeStage != Enum_FadeInOut::None) return;
    if (_pendingRunPanel) {
        _pendingRunPanel = false;
        botMenu->ToggleTab(EnumBotTab::DungeonReward);
        return;
    }
    if (!CanEnterDungeon()) return;
    _pendingRunEntry = false;
    engine::Log::Info(fmt::format("The {} run booked in the last session begins", ToString(_pendingEntryType)));
    EnterDungeon(_pendingEntryType, _pendingEntryByAdvert);
}
