/*
 * Applies the rules that change a player's progress: experience, money, stages, time away, items,
 * skills and the hero's totals. Sums that could overflow go through SaturatingMath, and the game's
 * tables come from GameBaseData. Changes are told to an optional listener and to the PlayerEvents
 * hooks, each tested for being set before it is called. The totals are stored results, which
 * CheckAndSetTotalAbility works out again from worn gear, upgrade levels and rebirths.
 * UpdateOfflineTimeInfo measures from the old date stamps and UpdateLastDate overwrites them, so
 * time away must be counted before a new stamp is set.
 */
#include "game/player/UserData.h"

#include "game/model/GameBaseData.h"
#include "game/player/IUserDataListener.h"
#include "game/player/PlayerEvents.h"
#include "game/player/SaturatingMath.h"
#include "game/player/UtilityFunctions.h"

#include "engine/core/Log.h"
#include "engine/core/UtcClock.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>

// Static, so one lock serves all records rather than one each.
std::mutex UserData::lockObject;

// ---- level and experience ----

int UserData::GetCurrentMaxXp() const {
    // Worked out in 64 bits and then clamped, so a very high level gives the largest int as its
    // threshold instead of a negative number.
    return SaturatingMath::Clamp(static_cast<std::int64_t>(level) * XpPerLevel + XpBase);
}

// Gains at most one level a call, however large xp is, and returns whether it did. Each call also
// counts one kill for the battle pass, whatever the amount.
bool UserData::AddXp(int xp) {
    currentLevelXp = SaturatingMath::Add(currentLevelXp, xp);
    bool leveledUp = false;
    if (currentLevelXp >= GetCurrentMaxXp()) {
        // Experience above the threshold is dropped, not carried into the next level.
        IncreaseLevel();
        leveledUp = true;
        if (PlayerEvents::playerLevel) PlayerEvents::playerLevel(level);
    }
    AddBattlePassKillCount();
    return leveledUp;
}

int UserData::IncreaseLevel() {
    level = SaturatingMath::Add(level, 1);
    currentLevelXp = 0;
    return level;
}

// ---- coins and cash ----

int UserData::SpendCoin(int amount) {
    // A refused purchase changes nothing. The balance is returned in both cases, so the return
    // value alone does not tell a refusal from a success.
    if (coin < amount) {
        engine::Log::Error("coin is not emough");
        return coin;
    }
    coin = SaturatingMath::Sub(coin, amount);
    return coin;
}

int UserData::SpendCash(int amount) {
    if (cash < amount) {
        engine::Log::Error("cash is not emough");
        return cash;
    }
    cash = SaturatingMath::Sub(cash, amount);
    return cash;
}

// The statistics and LastEarnCoin are given the full amount even when the balance stops at its
// limit. The alert check has to follow the addition, because it compares the new balance with the
// prices.
int UserData::EarnCoin(int amount, Enum_CoinSource source) {
    LastEarnCoin = amount;
    myStatisticsInfo.AddCoin(source, amount);
    coin = SaturatingMath::Add(coin, amount);
    CheckUpgradeAlert();
    return coin;
}

int UserData::EarnCash(int amount) {
    cash = SaturatingMath::Add(cash, amount);
    return cash;
}

// Reading clears the amount, so one gain is shown once; another call gives 0 until EarnCoin runs
// again.
int UserData::GetLastEarnCoinForEffect() {
    const int amount = LastEarnCoin;
    LastEarnCoin = 0;
    return amount;
}

// Raises the alert when at least one stat below its cap can be paid for, for example with 700
// coins and a stat at level 7. It only raises the alert and does not take it down.
void UserData::CheckUpgradeAlert() {
    const bool any = std::any_of(StatUpgrades::Ids.begin(), StatUpgrades::Ids.end(), [this](StatUpgrades::Id id) {
        return StatUpgrades::BelowCap(*this, id) && coin >= StatUpgrades::Price(*this, id);
    });
    if (any && _listener != nullptr) _listener->SetAlert(EnumBotTab::Upgrade);
}

// ---- stages, battle pass, time ----

void UserData::SetStageNum(int value) {
    // Out-of-range stages are pulled in rather than refused: 0 becomes 1, and anything above
    // MaxStageNum becomes MaxStageNum.
    value = std::clamp(value, 1, MaxStageNum);
    stageNum = value;
    if (value > stageNumMax) {
        // Stored before the hook runs, so a listener that reads the record sees the new highest
        // stage.
        stageNumMax = value;
        if (PlayerEvents::stageFirst) PlayerEvents::stageFirst(stageNumMax);
    }
    if (stageNum > currentMaxStage) currentMaxStage = stageNum;
    // The three flags are set here but not cleared, so going back to a lower stage does not repeat
    // their listener calls. The comparisons are strict: stage 31, not 30, sets the first one. A
    // jump from stage 5 to 31 sets all three in one call.
    if (!isOverStage30 && value > 30) {
        isOverStage30 = true;
        if (_listener != nullptr) _listener->SetRebirthIcon();
    }
    if (!isOverStage20 && stageNum > 20) {
        isOverStage20 = true;
        if (_listener != nullptr) _listener->SetMenuData();
    }
    if (!isOverStage10 && stageNum > 10) {
        isOverStage10 = true;
        if (_listener != nullptr) _listener->SetMenuData();
    }
    if (_listener != nullptr) _listener->SetRebirthGauge();
}

void UserData::AddBattlePassKillCount() {
    const int goal = GameBaseData::Instance().battlePassData.GetNextGoalCount(nextBattlePassIdx);
    if (goal == -1) {
        currentBattlePassKillCount = 0;
        return;
    }
    // The count stops at the goal: with a goal of 10, 9 becomes 10 and 10 stays 10. A count above
    // a smaller new goal is lowered to it.
    currentBattlePassKillCount = currentBattlePassKillCount < goal ? currentBattlePassKillCount + 1 : goal;
}

void UserData::UpdateLastDate() {
    const std::int64_t now = UtilityFunctions::ToUnixTime(engine::UtcClock::Now());
    // Taken before lastUpdatedDate is overwritten; afterwards it would be at least now, and the
    // leap test below would always pass.
    const std::int64_t previous = std::max(latestSeenDate, lastUpdatedDate);
    lastUpdatedDate = now;
    // A clock far ahead of the last stamp does not become the latest time seen; the next stamp close to it
    // does.
    if (previous <= 0 || now - previous <= ClockLeapSeconds) latestSeenDate = std::max(latestSeenDate, now);
}

// Returns whether a stamp was changed. A stamp ahead of now by ClockLeapSeconds or less is kept,
// so a small correction of the clock does not lower it.
bool UserData::LowerFarAheadStamps(std::int64_t now) {
    bool lowered = false;
    for (std::int64_t* stamp : {&lastUpdatedDate, &latestSeenDate}) {
        if (*stamp > now && *stamp - now > ClockLeapSeconds) {
            *stamp = now;
            lowered = true;
        }
    }
    return lowered;
}

void UserData::UpdateOfflineTimeInfo() {
    // Held to the end of the method. The mutex is not recursive, so the methods called from here
    // must not lock it again; UpdateLastDate does not.
    std::lock_guard<std::mutex> lock(lockObject);
    const std::int64_t now = UtilityFunctions::ToUnixTime(engine::UtcClock::Now());
    // A record without a stamp starts at now, so it gets no time away unless latestSeenDate says
    // otherwise.
    if (lastUpdatedDate <= 0) lastUpdatedDate = now;
    // A clock that was far ahead (and is right again) left stamps in the future: they would make every
    // time away count as none for as long.
    if (LowerFarAheadStamps(now)) engine::Log::Error("Date stamps far ahead of the clock were lowered to now");
    // Time away runs from the latest time ever seen, not from the last stamp: a clock set back and then
    // forward again would otherwise pay the time twice. A clock set backwards counts as no time away, and so
    // does one far ahead of the last stamp (a wrong clock, not time spent away).
    const std::int64_t since = std::max(latestSeenDate, lastUpdatedDate);
    std::int64_t away = std::max<std::int64_t>(now - since, 0);
    if (away > ClockLeapSeconds) {
        engine::Log::Error(fmt::format("The clock is {} seconds ahead of the last time seen: no time away counted", away));
        away = 0;
    }
    // The same elapsed time serves the dungeon timers and the offline reward, so a time away
    // judged to be a clock error moves neither.
    const int elapsed = SaturatingMath::Clamp(away);
    for (::MyDungeonInfo& dungeon : myDungeonInfo) {
        // A timer stops at 0: with 300 left and 500 elapsed it would be -200 and is set to 0.
        const std::int64_t left = static_cast<std::int64_t>(dungeon.remainTime) - elapsed;
        dungeon.remainTime = left > 0 ? static_cast<int>(left) : 0;
    }
    // Only the reward is capped at OfflineRewardTimeMax; the dungeon timers above ran down by the
    // full time.
    offlineRewardTime = std::min(elapsed, OfflineRewardTimeMax);
    // Must come last: the new stamp ends the period just counted, so the next call does not pay
    // for it again.
    UpdateLastDate();
}

::MyDungeonInfo& UserData::GetMyDungeonInfo(DungeonType type) {
    // Finds the entry of this type or adds one, so the caller always gets an entry to work on, and
    // asking for an unknown type makes the list longer.
    for (::MyDungeonInfo& dungeon : myDungeonInfo)
        if (dungeon.type == type) return dungeon;
    ::MyDungeonInfo fresh;
    fresh.type = type;
    return myDungeonInfo.emplace_back(fresh);
}

// ---- items ----

MyEquipInfo* UserData::GetActiveEquipInfo(int idx) {
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (idx < 0 || static_cast<std::size_t>(idx) >= activeEquipInfoList.size()) return nullptr;
    return &activeEquipInfoList[static_cast<std::size_t>(idx)];
}

const MyEquipInfo* UserData::GetActiveEquipInfo(int idx) const {
    // Reuses the lookup above for const records. This holds only as long as the non-const version
    // changes nothing.
    return const_cast<UserData*>(this)->GetActiveEquipInfo(idx);
}

Enum_Grade UserData::GetCurrentWeaponGrade() const {
    // Slot 0 is the weapon. Without that slot the grade reads as Common, and GetCurrentWeaponId
    // gives EmptyId.
    const MyEquipInfo* weapon = GetActiveEquipInfo(0);
    return weapon != nullptr ? weapon->grade : Enum_Grade::Common;
}

int UserData::GetCurrentWeaponId() const {
    const MyEquipInfo* weapon = GetActiveEquipInfo(0);
    return weapon != nullptr ? weapon->id : MyEquipInfo::EmptyId;
}

// Counts up first and returns the new number, so the stored one is the last handed out. At INT_MAX
// it stays there, and the same number is returned again with an error in the log.
int UserData::GetNextEquipId() {
    if (_equipIncreaseId == INT_MAX) engine::Log::Error("item numbers are used up");
    _equipIncreaseId = SaturatingMath::Add(_equipIncreaseId, 1);
    return _equipIncreaseId;
}

void UserData::RemoveEquip(Enum_EquipType type, int myId) {
    // Both the type and the number must match. Only the owned list is changed; the worn slots and
    // the stored totals are left as they are.
    auto it = std::find_if(myEquipList.begin(), myEquipList.end(),
                           [&](const MyEquipInfo& e) { return e.type == type && e.myId == myId; });
    if (it == myEquipList.end()) {
        engine::Log::Error(fmt::format("RemoveEquip: no item {} of type {}", myId, ToString(type)));
        return;
    }
    myEquipList.erase(it);
}

// ---- skills ----

MySkillInfo* UserData::GetMySkill(Enum_SkillType type) {
    for (MySkillInfo& skill : mySkillList)
        if (skill.type == type) return &skill;
    // Null means that the player's list has no entry of this type, which callers have to test for.
    return nullptr;
}

const MySkillInfo* UserData::GetMySkill(Enum_SkillType type) const {
    return const_cast<UserData*>(this)->GetMySkill(type);
}

MySkillSetInfo* UserData::GetActiveSkillSetInfo(int idx) {
    if (idx < 0 || static_cast<std::size_t>(idx) >= activeSkillSetInfoList.size()) return nullptr;
    return &activeSkillSetInfoList[static_cast<std::size_t>(idx)];
}

// Goes from the slot to the type in the active deck, then to the player's own entry of that type.
// Null can mean a bad slot, a missing deck or a skill absent from the list.
MySkillInfo* UserData::GetMyActiveSkill(int idx) {
    if (idx < 0 || idx >= MySkillSetInfo::SlotCount) return nullptr;
    MySkillSetInfo* deck = GetActiveSkillSetInfo(static_cast<int>(activeSkillIndex));
    if (deck == nullptr) return nullptr;
    return GetMySkill(deck->types[static_cast<std::size_t>(idx)]);
}

bool UserData::IsActiveSkill(Enum_SkillType type) const { return IsActiveSkill(type, activeSkillIndex); }

bool UserData::IsActiveSkill(Enum_SkillType type, Enum_SkillNavi skillNavi) const {
    // As an unsigned index a negative value becomes huge, so the one test below covers both ends.
    const auto idx = static_cast<std::size_t>(skillNavi);
    if (idx >= activeSkillSetInfoList.size()) return false;
    const auto& types = activeSkillSetInfoList[idx].types;
    return std::find(types.begin(), types.end(), type) != types.end();
}

int UserData::GetCurrentSkillLevelMaxPoint(Enum_SkillType type) const {
    const MySkillInfo* skill = GetMySkill(type);
    if (skill == nullptr) {
        engine::Log::Error(fmt::format("GetCurrentSkillLevelMaxPoint: no skill {}", ToString(type)));
        // AddMySkill takes anything below 1 as a reason to stop, so this 0 cannot keep its loop
        // running.
        return 0;
    }
    return GameBaseData::Instance().skillBaseData.skillLevelManaData.GetLevelUpPoint(skill->level);
}

// Spends the points level by level and returns whether at least one level was gained. With 7
// points held, 5 added and 10 needed, the skill rises a level, its points return to 0 and 2 are
// left for the next round. An amount of 0 or less changes nothing.
bool UserData::AddMySkill(Enum_SkillType type, int amount) {
    MySkillInfo* skill = GetMySkill(type);
    if (skill == nullptr) {
        engine::Log::Error(fmt::format("AddMySkill: no skill {}", ToString(type)));
        return false;
    }
    bool leveled = false;
    std::int64_t left = amount;
    while (left >= 1) {
        // Read again in each round, because the threshold depends on the level just reached.
        const int need = GetCurrentSkillLevelMaxPoint(type);
        // The loader refuses thresholds below 1; without one the loop could never end.
        if (need < 1) {
            engine::Log::Error("AddMySkill: the skill-level table is empty");
            break;
        }
        const std::int64_t have = skill->point;
        // Strictly less: reaching the threshold exactly raises the level and leaves 0 points.
        if (have + left < need) {
            skill->point = SaturatingMath::Clamp(have + left);
            break;
        }
        skill->level = SaturatingMath::Add(skill->level, 1);
        skill->point = 0;
        leveled = true;
        left = have + left - need;
    }
    return leveled;
}

float UserData::GetSkillDamagePercent(Enum_SkillType type) const {
    const MySkillInfo* skill = GetMySkill(type);
    const SkillInfo* info = GetSkillInfo(type);
    if (skill == nullptr || info == nullptr) {
        engine::Log::Error(fmt::format("GetSkillDamagePercent: no skill {}", ToString(type)));
        return 0;
    }
    // Level 1 gives the plain damagePercent, and each level above it adds one step: 100 with a
    // step of 10 gives 120 at level 3.
    return info->damagePercent + info->damageUpgradePercent * static_cast<float>(skill->level - 1);
}

int UserData::GetMySkillIdByType(Enum_SkillType type) const { return GameBaseData::Instance().GetMySkillIdByType(type); }

const SkillInfo* UserData::GetSkillInfo(Enum_SkillType type) const { return GameBaseData::Instance().GetSkillInfo(type); }

// ---- totals ----

std::optional<HeroTotals> UserData::ComputeTotals(const std::vector<MyEquipInfo>& worn) const {
    // Sized by ManaRecoverySpeed, so it has to stay the highest ability value. An ability numbered
    // above it would be skipped by the range test below.
    constexpr std::size_t abilityCount = static_cast<std::size_t>(Enum_AbilityType::ManaRecoverySpeed) + 1;
    std::array<float, abilityCount> s{};
    for (const MyEquipInfo& slot : worn) {
        if (slot.IsEmpty()) continue;
        for (const AbilityInfo& a : slot.finalAbilityInfoList) {
            const auto idx = static_cast<std::size_t>(a.type);
            if (idx < abilityCount) s[idx] += a.value;
        }
    }
    const auto S = [&s](Enum_AbilityType t) { return s[static_cast<std::size_t>(t)]; };

    const auto& heroes = GameBaseData::Instance().hunterBaseData.hunterInfos;
    if (heroes.empty()) return std::nullopt;
    const HunterInfo& b = heroes.front();
    // The rebirth factor goes into HP and power only; the other totals are not scaled by it.
    const float r = 1.0f + RebirthBonusPerLevel * static_cast<float>(rebirthLv);
    // The upgrade parts are integers, turned into floats before the additions.
    const auto upgrade = [](int lv, int per) {
        // Same as (lv - 1) x per, so level 1 adds nothing: level 5 with 5 a level gives 25 - 5 =
        // 20.
        return static_cast<float>(SaturatingMath::Clamp(static_cast<std::int64_t>(lv) * per - per));
    };

    // What the stat upgrades add to each total, before the equipment and rebirth factors.
    HeroTotals u;
    // Each row names both the level to read and the total to raise, so a new row takes part
    // without a change here.
    for (const StatUpgrades::Row& stat : StatUpgrades::All()) u.*stat.total += upgrade(this->*stat.level, stat.gainPerLevel);

    HeroTotals t;
    // Flat amounts are added before the factors, and percents are fractions. A base of 100 with 20
    // from upgrades and 30 from gear, 0.5 percent bonus and a rebirth factor of 1.2 gives 150 x
    // 1.5 x 1.2 = 270.
    t.hp = (b.BaseHp() + u.hp + S(Enum_AbilityType::HpAmount)) * (1.0f + S(Enum_AbilityType::HpPercent)) * r;
    t.recovery = b.BaseRecovery() + u.recovery;
    t.power = (b.BasePower() + u.power + S(Enum_AbilityType::PowerAmount)) * (1.0f + S(Enum_AbilityType::PowerPercent)) * r;
    t.attackSpeed = (b.AttackSpeed() + u.attackSpeed + S(Enum_AbilityType::PowerSpeedAmount)) *
                    (1.0f + S(Enum_AbilityType::PowerSpeedPercent));
    // The critical values are plain sums: their gear bonuses are added, not multiplied in.
    t.criticalMultiple = b.CriticalMultiple() + u.criticalMultiple + S(Enum_AbilityType::CriticalAmountPercent);
    t.criticalPercent = b.CriticalPercent() + u.criticalPercent + S(Enum_AbilityType::CriticalPercent);
    t.moveSpeed = (b.MoveSpeed() + u.moveSpeed + S(Enum_AbilityType::MoveSpeedAmount)) *
                  (1.0f + S(Enum_AbilityType::MoveSpeedPercent));
    return t;
}

// Stores the totals for the worn gear and passes them to the listener. With an empty hero table
// the old totals stay and the listener is not called.
void UserData::CheckAndSetTotalAbility() {
    const std::optional<HeroTotals> t = ComputeTotals(activeEquipInfoList);
    if (!t) {
        engine::Log::Error("CheckAndSetTotalAbility: the hero table is empty");
        return;
    }
    totalHp = t->hp;
    totalRecovery = t->recovery;
    totalPower = t->power;
    totalAttackSpeed = t->attackSpeed;
    totalCriticalMultiple = t->criticalMultiple;
    totalCriticalPercent = t->criticalPercent;
    totalMoveSpeed = t->moveSpeed;

    // Told only after all seven fields are stored, so a listener that reads the record meets the
    // same values it is given.
    if (_listener != nullptr)
        _listener->SetData(totalHp, totalRecovery, totalPower, totalAttackSpeed, totalCriticalMultiple,
                           totalCriticalPercent, totalMoveSpeed);
}
