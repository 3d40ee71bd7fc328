#include "tools/balance_report/RebirthPlayer.h"

#include "engine/core/Runtime.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/rebirth/UITabRebirth.h"
#include "game/rules/RebirthRules.h"
#include "game/player/UserData.h"
#include "game/stage/StageController.h"

void RebirthPlayer::Act(UserData& user, double seconds) {
    StageController* stage = StageController::Instance();
    // The stall clock stops while the hero is away on a dungeon run.
    if (stage != nullptr && stage->InDungeonRun()) _runBestAt += seconds - _lastSeen;
    _lastSeen = seconds;
    if (user.CurrentMaxStage() > _runBest || user.CurrentMaxStage() < _runBest) {
        // Further in the run, or a new run after a rebirth.
        _runBest = user.CurrentMaxStage();
        _runBestAt = seconds;
    }
    BotUIController* bot = BotUIController::Instance();
    if (bot == nullptr || stage == nullptr) return;
    if (_waiting) {
        // Done once the count rose, or the tab closed without it.
        if (user.myStatisticsInfo.rebirthCount > _rebirthCount || bot->CurrentTab() != EnumBotTab::Rebirth) _waiting = false;
        return;
    }
    // Not while a dungeon run is on or starting: its start closes every tab, the rebirth's with it.
    if (!RebirthRules::CanRebirth(user.StageNum()) || !stage->CanEnterDungeon() || bot->CurrentTab() != EnumBotTab::None)
        return;
    const bool stalled = seconds - _runBestAt >= stallMinutes * 60;
    if (!stalled && user.StageNum() < atStage) return;
    bot->ToggleTab(EnumBotTab::Rebirth);
    UITabRebirth* tab = engine::Runtime::Current().FindObjectOfType<UITabRebirth>(false);
    if (tab == nullptr) {
        bot->ToggleTab(EnumBotTab::Rebirth);
        return;
    }
    _rebirthCount = user.myStatisticsInfo.rebirthCount;
    tab->StartRebirth();  // the player has confirmed
    _waiting = true;
    _rebirths.push_back(seconds);
}
