// Mending a record read from a file: a hand-edited or damaged save may parse and still not be a player.
#include "game/player/UserData.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

/// Raises `value` to `floor` when below it, noting the change.
void AtLeast(int& value, int floor, const char* name, std::vector<std::string>& changes) {
    // The change line is built before the assignment because it quotes the old value: a coin of -5
    // gives "coin -5 raised to 0". A value already in range adds nothing to the list.
    if (value >= floor) return;
    changes.push_back(fmt::format("{} {} raised to {}", name, value, floor));
    value = floor;
}

void AtMost(int& value, int ceiling, const char* name, std::vector<std::string>& changes) {
    if (value <= ceiling) return;
    changes.push_back(fmt::format("{} {} lowered to {}", name, value, ceiling));
    value = ceiling;
}

// The 64-bit counters need their own overload, since an int reference cannot bind to them.
void AtLeast(std::int64_t& value, std::int64_t floor, const char* name, std::vector<std::string>& changes) {
    if (value >= floor) return;
    changes.push_back(fmt::format("{} {} raised to {}", name, value, floor));
    value = floor;
}

// Needs floor <= ceiling; then at most one of the two calls changes the value, so one field adds
// at most one line.
void Between(int& value, int floor, int ceiling, const char* name, std::vector<std::string>& changes) {
    AtLeast(value, floor, name, changes);
    AtMost(value, ceiling, name, changes);
}

void SettleStatistics(MyStatisticsInfo& s, std::vector<std::string>& changes) {
    // The loop runs over addresses so that the mending reaches the record's own fields rather than
    // copies. The counters share one name, so a change line gives the old value but not which
    // counter held it.
    for (std::int64_t* count : {&s.playSeconds, &s.coinByKill, &s.coinByDungeon, &s.coinByCoinBonus,
                                &s.coinByOfflineReward, &s.coinByBattlePass, &s.coinByOther})
        AtLeast(*count, 0, "myStatisticsInfo count", changes);
    for (int* count : {&s.killCount, &s.bossKillCount, &s.deathCount, &s.dungeonRunCount, &s.rebirthCount,
                       &s.skillCastCount})
        AtLeast(*count, 0, "myStatisticsInfo count", changes);
}

}  // namespace

// Mends in place and appends to `changes` without clearing it. A true result with nothing appended
// means the record was already sound.
bool UserData::SettleUnsound(std::vector<std::string>& changes, std::int64_t nowUnixSeconds) {
    // Without any of these there is no player to mend: the record is as good as unreadable.
    if (activeEquipInfoList.empty() || mySkillList.empty() || activeSkillSetInfoList.empty() ||
        myDungeonInfo.empty()) {
        changes.push_back("no worn-item slots, skills, skill decks or dungeons: nothing playable is left");
        return false;
    }

    Between(level, 1, MaxLevel, "level", changes);
    AtLeast(currentLevelXp, 0, "currentLevelXp", changes);
    AtLeast(coin, 0, "coin", changes);
    AtLeast(cash, 0, "cash", changes);
    for (const StatUpgrades::Row& stat : StatUpgrades::All()) {
        // The level is reached through the row's member pointer, and its upper limit is that row's
        // own cap.
        AtLeast(this->*stat.level, StatUpgrades::FirstLevel, stat.saveName, changes);
        AtMost(this->*stat.level, stat.cap, stat.saveName, changes);
    }
    // The order matters, as each stage value is bounded by ones already settled, ending with
    // stageNum <= currentMaxStage <= stageNumMax. Stages 50, 30 and 80 (stageNum, stageNumMax,
    // currentMaxStage) become 50, 50 and 50.
    AtLeast(stageNum, 1, "stageNum", changes);
    AtMost(stageNum, MaxStageNum, "stageNum", changes);
    AtLeast(stageNumMax, stageNum, "stageNumMax", changes);
    AtMost(stageNumMax, MaxStageNum, "stageNumMax", changes);
    AtLeast(currentMaxStage, stageNum, "currentMaxStage", changes);
    AtMost(currentMaxStage, stageNumMax, "currentMaxStage", changes);
    AtLeast(autoSkillTime, 0, "autoSkillTime", changes);
    AtLeast(coinAdIntervalTime, 0, "coinAdIntervalTime", changes);
    Between(rebirthLv, 0, MaxLevel, "rebirthLv", changes);
    AtLeast(rebirthPoint, 0, "rebirthPoint", changes);
    AtLeast(currentBattlePassKillCount, 0, "currentBattlePassKillCount", changes);
    AtLeast(nextBattlePassIdx, 0, "nextBattlePassIdx", changes);
    AtLeast(offlineRewardTime, 0, "offlineRewardTime", changes);
    AtMost(offlineRewardTime, OfflineRewardTimeMax, "offlineRewardTime", changes);
    AtLeast(_equipIncreaseId, 0, "_equipIncreaseId", changes);
    for (MyMaterialInfo& material : myMaterialInfo) AtLeast(material.amount, 0, "myMaterialInfo amount", changes);
    for (::MyDungeonInfo& dungeon : myDungeonInfo) {
        AtLeast(dungeon.remainTime, 0, "myDungeonInfo remainTime", changes);
        AtLeast(dungeon.remainRvCount, 0, "myDungeonInfo remainRvCount", changes);
    }
    for (MySkillInfo& skill : mySkillList) {
        // Level 0 is accepted for a skill, unlike the player's level, which starts at 1.
        Between(skill.level, 0, MaxLevel, "mySkillList level", changes);
        AtLeast(skill.point, 0, "mySkillList point", changes);
    }

    SettleStatistics(myStatisticsInfo, changes);
    if (LowerFarAheadStamps(nowUnixSeconds)) changes.push_back("date stamps beyond the clock lowered to now");

    const auto slots = static_cast<std::size_t>(ActiveEquipSlotCount);
    if (activeEquipInfoList.size() != slots) {
        changes.push_back(fmt::format("{} worn-item slots made {}", activeEquipInfoList.size(), slots));
        // Added slots must carry the empty id to count as unworn. Four stored slots gain two empty
        // ring slots; of eight, the last two are dropped.
        MyEquipInfo empty;
        empty.id = MyEquipInfo::EmptyId;
        activeEquipInfoList.resize(slots, empty);
    }
    const auto decks = static_cast<std::size_t>(SkillDeckCount);
    if (activeSkillSetInfoList.size() != decks) {
        changes.push_back(fmt::format("{} skill decks made {}", activeSkillSetInfoList.size(), decks));
        activeSkillSetInfoList.resize(decks);
    }
    return true;
}
