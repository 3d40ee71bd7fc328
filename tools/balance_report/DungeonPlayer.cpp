/*
 * Plays dungeons for a simulated player and gathers figures for the report. Each Act first updates
 * the measurements, then deals with whatever is on the screen, and enters a dungeon only when
 * nothing is in the way. Runs and adverts span many calls, so their start is remembered in members
 * and their outcome is recognised by a later Act. The summaries turn the gathered figures into
 * text.
 */
#include "tools/balance_report/DungeonPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/net/Reachability.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/dungeons/UIDungeonCell.h"
#include "game/menus/common/UITabAdLoading.h"
#include "game/menus/dungeons/UITabDungeonReward.h"
#include "game/model/GameBaseData.h"
#include "game/player/UserData.h"
#include "game/services/AdOverlay.h"
#include "game/stage/StageController.h"

#include <fmt/format.h>

#include <algorithm>

namespace {
template <class T>
T* Find() {
    return engine::Runtime::Current().FindObjectOfType<T>(false);
}

int SkillLevelSum(const UserData& user) {
    int total = 0;
    for (const MySkillInfo& skill : user.mySkillList) total += skill.level;
    return total;
}
}  // namespace

void DungeonPlayer::Act(UserData& user, double seconds) {
    if (seconds >= _nextSkillSample) {
        _skillLevels.push_back({seconds, SkillLevelSum(user)});
        // Advances by a fixed interval rather than from the current time, so a late call doesn't
        // shift the sampling grid.
        _nextSkillSample += SkillLevelSampleSeconds;
    }
    StageController* stage = StageController::Instance();
    if (stage == nullptr) return;
    WatchRun(user, seconds);
    TimeEndlessRun(user, seconds);
    // Acts on the change from in a dungeon to out of it, so each run seen is counted once, at the
    // first call after it ends. This must come before the flag is updated below.
    if (_wasInRun && !stage->IsDungeon()) CountRun();
    _wasInRun = stage->IsDungeon();
    // Settled before the early returns, so an open tab or overlay can't delay the count.
    SettleAdvert(user);
    if (FinishOnScreen()) return;
    if (!user.isOverStage20 || !stage->CanEnterDungeon()) return;
    Enter(user, seconds);
}

// Does at most one step on the screen per call. True means the screen is occupied and Act must not
// enter a dungeon yet.
bool DungeonPlayer::FinishOnScreen() {
    if (AdOverlay* ad = Find<AdOverlay>(); ad != nullptr && !ad->IsClosed()) {
        // While the advert can't be closed yet, the player just waits.
        if (ad->CanClose()) ad->ClickClose();
        return true;
    }
    BotUIController* bot = BotUIController::Instance();
    // Reporting the screen as busy without a menu also keeps Enter from running, which uses the
    // menu without a null check.
    if (bot == nullptr) return true;
    if (bot->CurrentTab() == EnumBotTab::DungeonReward) {
        if (UITabDungeonReward* reward = Find<UITabDungeonReward>()) reward->ClickClaim();
        return true;
    }
    if (bot->CurrentTab() == EnumBotTab::AdLoading) {
        if (UITabAdLoading* loading = Find<UITabAdLoading>()) loading->Close();
        return true;
    }
    // Another tab in use; one hidden by CloseAll still counts as open to the menu but stands in no one's way.
    const EnumBotTab open = bot->CurrentTab();
    if (open == EnumBotTab::None) return false;
    const engine::GameObject* panel = bot->_botPopup[static_cast<std::size_t>(open)].get();
    return panel != nullptr && panel->activeInHierarchy();
}

void DungeonPlayer::Enter(UserData& user, double seconds) {
    // The first dungeon the player's level opens whose cool-down is over; else one with advert entries left.
    const DungeonInfo* ready = nullptr;
    const DungeonInfo* byAdvert = nullptr;
    for (const DungeonInfo& info : GameBaseData::Instance().dungeonData.dungeonInfos) {
        if (info.type == DungeonType::RUNE || user.GetLevel() < info.unlockLevel) continue;
        const MyDungeonInfo& mine = user.GetMyDungeonInfo(info.type);
        // The first match in table order is kept. A ready dungeon also beats an advert entry found
        // earlier in the table.
        if (mine.remainTime <= 0 && ready == nullptr) ready = &info;
        // Adverts are a fallback, used only once stage progress has stalled for the set number of
        // minutes.
        const bool stuck = _stuckSeconds >= advertStallMinutes * 60;
        if (takeAdverts && stuck && mine.remainTime > 0 && info.isRvPossible && mine.remainRvCount > 0 && byAdvert == nullptr)
            byAdvert = &info;
    }
    if (ready == nullptr && byAdvert == nullptr) return;
    BotUIController* bot = BotUIController::Instance();
    // The tab is opened before the cells are searched, and toggled again below if the wanted cell
    // isn't found.
    bot->ToggleTab(EnumBotTab::Dungeon);
    UIDungeonCell* cell = nullptr;
    const DungeonType wanted = (ready != nullptr ? ready : byAdvert)->type;
    for (UIDungeonCell* c : engine::Runtime::Current().FindObjectsOfType<UIDungeonCell>(false))
        if (c->_dungeonInfo.type == wanted) cell = c;
    if (cell == nullptr) {
        bot->ToggleTab(EnumBotTab::Dungeon);
        return;
    }
    if (_firstEntry < 0) _firstEntry = seconds;
    if (ready != nullptr) {
        cell->ClickEnter();
        _counts.entries[wanted] += 1;
        return;
    }
    // The report plays offline; an advert needs the network only while it is asked for.
    const auto mode = engine::net::Reachability::GetMode();
    engine::net::Reachability::SetMode(engine::net::Reachability::Mode::ForceOnline);
    // Read before the click, so that SettleAdvert can recognise the paid entry: 3 before and 2
    // later means the reward came.
    const int before = user.GetMyDungeonInfo(wanted).remainRvCount;
    cell->ClickAd();
    // Restores whatever mode was set before, not a fixed one.
    engine::net::Reachability::SetMode(mode);
    // The advert shows now and pays at its end; its entry is counted then (the count falls by one).
    _pendingAdvert = {wanted, before, true};
}

void DungeonPlayer::WatchRun(const UserData& user, double seconds) {
    const StageController* stage = StageController::Instance();
    // Any difference resets the stall clock, a lower stage included.
    if (user.CurrentMaxStage() != _runBest) {
        _runBest = user.CurrentMaxStage();  // further, or a new run after a rebirth
        _stuckSeconds = 0;
    } else if (stage != nullptr && !stage->InDungeonRun()) {
        // Time in a dungeon run isn't counted as stalling, since the stage can't be expected to
        // advance there.
        _stuckSeconds += seconds - _lastSeen;
    }
    // Updated during dungeon runs too; otherwise the first call after a run would add the whole
    // run to the stall time.
    _lastSeen = seconds;
}

void DungeonPlayer::SettleAdvert(UserData& user) {
    if (!_pendingAdvert.active) return;
    // Checked before the overlay's absence, because a paid advert may already have closed by this
    // call and would otherwise be dropped as unpaid.
    if (user.GetMyDungeonInfo(_pendingAdvert.type).remainRvCount < _pendingAdvert.before) {
        _counts.advertEntries += 1;
        _counts.entries[_pendingAdvert.type] += 1;
        _pendingAdvert.active = false;
    } else if (Find<AdOverlay>() == nullptr) {
        _pendingAdvert.active = false;  // not shown, or closed without the reward
    }
}

// Adds the stage controller's reward totals for the run just ended. It has no guard against
// repeats, so Act must call it once per run.
void DungeonPlayer::CountRun() {
    const StageController* stage = StageController::Instance();
    if (stage == nullptr) return;
    _counts.coins += stage->dungeonRewardCoin;
    for (const MyMaterialInfo& m : stage->dungeonRewardMaterial) _counts.materials += m.amount;
    _counts.skillGrants += static_cast<int>(stage->dungeonRewardSkill.size());
}

void DungeonPlayer::TimeEndlessRun(const UserData& user, double seconds) {
    const StageController* stage = StageController::Instance();
    const bool endless = stage != nullptr && stage->IsDungeon() && stage->DungeonType() == DungeonType::CRAFT_ALL;
    // A negative start time means no endless run is being timed.
    if (endless && _endlessStart < 0) {
        _endlessStart = seconds;
        // The hero's health, power and recovery are stored as they are at the start, so the report
        // shows what the hero entered with.
        _endlessRuns.push_back({seconds, 0, 0, user.TotalHp(), user.TotalPower(), user.TotalRecovery()});
    } else if (endless) {
        // Keeps the highest count seen, so a counter that drops before the run is seen to end
        // doesn't lose kills.
        _endlessRuns.back().kills = std::max(_endlessRuns.back().kills, stage->_killMonsterNum);
        _endlessRuns.back().seconds = seconds - _endlessStart;
    } else if (_endlessStart >= 0) {
        _endlessStart = -1;  // the hero fell
    }
}

// Marks a run still being timed as cut, so that its length isn't taken for a fall. Does nothing
// between runs.
void DungeonPlayer::SessionEnds() {
    if (_endlessStart < 0) return;
    _endlessRuns.back().cut = true;
    _endlessStart = -1;
}

std::string DungeonPlayer::EndlessSummary() const {
    std::string out = fmt::format("endless material runs (goal: the hero falls within {:g}-{:g} min):",
                                  EndlessGoalMinMinutes, EndlessGoalMaxMinutes);
    // Starting values that the first finished run replaces, whatever its length under 1e9 minutes.
    double shortest = 1e9, longest = 0;
    int finished = 0;
    for (const EndlessRun& run : _endlessRuns) {
        // A run seen by a single call has no measured length yet.
        if (run.seconds <= 0) continue;
        // The last one may still be under way when the play ends.
        const bool cut = run.cut || (&run == &_endlessRuns.back() && _endlessStart >= 0);
        out += fmt::format("\n  at {:5.1f} min: {:.1f} min, {} kills, hero {:.0f} HP, {:.0f}/s, {:.0f} power{}", run.start / 60,
                           run.seconds / 60, run.kills, run.heroHp, run.heroRecovery, run.heroPower,
                           cut ? " (cut off by the session's end)" : "");
        // Cut runs are listed but kept out of the goal, as their length says nothing about when
        // the hero would have fallen.
        if (cut) continue;
        shortest = std::min(shortest, run.seconds / 60);
        longest = std::max(longest, run.seconds / 60);
        ++finished;
    }
    if (finished == 0) return out + " none";
    // Checking the two extremes is enough: if both lie within the goal, so does every finished
    // run.
    const bool met = shortest >= EndlessGoalMinMinutes && longest <= EndlessGoalMaxMinutes;
    return out + fmt::format("\n  {} runs ended by the hero's fall: {:.1f} to {:.1f} min ({})", finished, shortest, longest,
                             met ? "met" : "MISSED");
}

std::string DungeonPlayer::Summary() const {
    // The negative start value of the first entry reads as "never".
    std::string out = fmt::format("dungeons: first entry {}; entries",
                                  _firstEntry < 0 ? std::string("never") : fmt::format("at {:.1f} min", _firstEntry / 60));
    for (const auto& [type, count] : _counts.entries) out += fmt::format(" {} {}", ToString(type), count);
    out += fmt::format("; advert entries {}; paid {} coins, {} materials, {} skill grants\n", _counts.advertEntries,
                       _counts.coins, _counts.materials, _counts.skillGrants);
    out += "skill levels (sum of the twelve) over time:";
    for (const SkillLevels& s : _skillLevels) out += fmt::format(" {:.0f} min {};", s.seconds / 60, s.total);
    return out;
}
