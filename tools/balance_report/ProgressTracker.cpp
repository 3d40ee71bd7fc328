/*
 * Compares the player record with what the last call saw, and from the differences dates the first
 * use of each system and measures the stretches without progress. Observe drives it: it runs the
 * stretch clock, calls Progress when something new turned up and Use for the systems it sees in
 * use. The readers work from the first-use map and the stretches kept. Times are seconds of play
 * and must not run backwards.
 */
#include "tools/balance_report/ProgressTracker.h"

#include "game/player/UserData.h"

#include <fmt/format.h>

#include <algorithm>

namespace {
int SkillLevelSum(const UserData& user) {
    int total = 0;
    for (const MySkillInfo& skill : user.mySkillList) total += skill.level;
    return total;
}

int FilledDeckSlots(const UserData& user) {
    int filled = 0;
    for (const MySkillSetInfo& deck : user.activeSkillSetInfoList)
        for (Enum_SkillType type : deck.types) filled += type != Enum_SkillType::None ? 1 : 0;
    return filled;
}

// Item ids in list order, used only to tell whether the worn set changed; a new order of the same
// items reads as a change too.
std::string Worn(const UserData& user) {
    std::string ids;
    for (const MyEquipInfo& item : user.activeEquipInfoList) ids += std::to_string(item.myId) + ",";
    return ids;
}
}  // namespace

const std::vector<std::string>& ProgressTracker::Systems() {
    static const std::vector<std::string> systems{"upgrade",   "battle pass", "equip",      "craft",
                                                  "skill cast", "skill deck",  "skill level", "auto skill advert",
                                                  "coin bonus", "dungeon",     "offline reward", "rebirth"};
    return systems;
}

// try_emplace leaves an existing entry alone, so the first time stays however often a system is
// reported.
void ProgressTracker::Use(const std::string& system, double t) { _firstUse.try_emplace(system, t); }

// Closes the running stretch at t and starts the next one there; of two equally long stretches the
// earlier is kept.
void ProgressTracker::Progress(double t) {
    if (_sinceProgress > _longest.onStages) _longest = {_lastProgress, t, _sinceProgress};
    _lastProgress = t;
    _sinceProgress = 0;
}

void ProgressTracker::Observe(const UserData& user, double t, bool inDungeonRun) {
    if (!inDungeonRun) _sinceProgress += t - _lastSeen;
    // Moved on during dungeon runs as well, so that their time is dropped and not added to the
    // stretch afterwards.
    _lastSeen = t;
    const MyStatisticsInfo& stats = user.myStatisticsInfo;
    const int runStage = user.CurrentMaxStage(), level = user.GetLevel(), items = static_cast<int>(user.myEquipList.size());
    const int skills = SkillLevelSum(user), upgrades = user.powerLv + user.hpLv + user.recoveryLv;
    const int claims = static_cast<int>(user.myBattlePassRewardIdx.size()), deck = FilledDeckSlots(user);
    const std::string worn = Worn(user);
    // The first call only sets the baseline; otherwise levels or items already in the record would
    // count as gained at that moment.
    if (_primed) {
        const bool newItem = items > _items;
        if (runStage > _runStage || level > _level || newItem || skills > _skillLevels || user.rebirthLv > _rebirthLv)
            Progress(t);
        // A rise that arrives together with a change of the rebirth level is not put down to the
        // upgrade menu.
        if (upgrades > _upgrades && user.rebirthLv == _rebirthLv) Use("upgrade", t);
        if (claims > _claims) Use("battle pass", t);
        // An item that came without a battle-pass claim was crafted.
        if (newItem && claims == _claims) Use("craft", t);
        if (worn != _worn) Use("equip", t);
        if (deck > _deckSlots) Use("skill deck", t);
        if (skills > _skillLevels) Use("skill level", t);
    }
    if (stats.skillCastCount > 0) Use("skill cast", t);
    if (user.AutoSkillTime() > 0) Use("auto skill advert", t);
    if (stats.coinByCoinBonus > 0) Use("coin bonus", t);
    if (stats.dungeonRunCount > 0) Use("dungeon", t);
    if (stats.coinByOfflineReward > 0) Use("offline reward", t);
    if (stats.rebirthCount > 0) Use("rebirth", t);
    _primed = true;
    _runStage = runStage, _level = level, _items = items, _skillLevels = skills, _rebirthLv = user.rebirthLv;
    _upgrades = upgrades, _claims = claims, _deckSlots = deck, _worn = worn;
}

double ProgressTracker::FirstUse(const std::string& system) const {
    const auto it = _firstUse.find(system);
    return it == _firstUse.end() ? -1.0 : it->second;
}

double ProgressTracker::AllUsedAt() const {
    double last = 0;
    for (const std::string& system : Systems()) {
        const double at = FirstUse(system);
        if (at < 0) return -1;
        last = std::max(last, at);
    }
    return last;
}

ProgressTracker::Stretch ProgressTracker::Longest(double now) const {
    // The stretch still running competes too: with 300 s as the longest closed one and 480 s
    // running, the answer is 8 minutes, ending at `now`.
    if (_sinceProgress > _longest.onStages) return {_lastProgress, now, _sinceProgress};
    return _longest;
}

std::string ProgressTracker::Table() const {
    std::string out;
    for (const std::string& system : Systems()) {
        const double at = FirstUse(system);
        out += fmt::format("  {:>17}: {}\n", system, at < 0 ? std::string("never") : fmt::format("{:6.1f} min", at / 60));
    }
    return out;
}
