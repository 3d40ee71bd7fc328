#pragma once

#include "game/model/Enum_CoinSource.h"
#include "game/model/Enum_Grade.h"
#include "game/model/Enum_SkillNavi.h"
#include "game/model/HunterInfo.h"
#include "game/model/MyAuraInfo.h"
#include "game/model/MyDungeonInfo.h"
#include "game/model/MyDungeonRunInfo.h"
#include "game/model/MyEquipInfo.h"
#include "game/model/MyMaterialInfo.h"
#include "game/model/MySkillInfo.h"
#include "game/model/MySkillSetInfo.h"
#include "game/player/StatUpgrades.h"
#include "game/model/MyStatisticsInfo.h"
#include "game/model/SkillInfo.h"
#include "game/player/DefineValues.h"
#include "game/player/HeroTotals.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IUserDataListener;

/// The player's whole progress in one record, and the rules that change it. The save file holds its fields
/// as members named like the fields, in the declared order below (see Fields). A new UserData is all zero;
/// a new player's state comes from the default save.
class UserData {
public:
    static constexpr int OfflineRewardTimeMax = 43200;
    static constexpr int XpPerLevel = 10;
    static constexpr int XpBase = 20;
    static constexpr int UpgradePricePerLevel = StatUpgrades::PricePerLevel;
    static constexpr float RebirthBonusPerLevel = 0.05f;
    static constexpr int ActiveEquipSlotCount = 6;
    static constexpr int SkillDeckCount = 3;
    /// The highest stage the game plays: one below the 32-bit limit, so the next stage's number and every
    /// per-stage value stay representable.
    static constexpr int MaxStageNum = 2147483646;
    /// The highest level of any kind (player, upgrades, rebirth, skills) a save may hold: far beyond play, and
    /// low enough that every price, bonus and damage built from it stays within its type.
    static constexpr int MaxLevel = 1'000'000;
    /// A date stamp further ahead of the last one than this comes from a wrong clock: it pays no time away
    /// and does not become the latest time seen.
    static constexpr std::int64_t ClockLeapSeconds = 2 * 24 * 3600;
    static constexpr std::string_view SaveFileName = DefineValues::DEF_UserInfoCacheFileName;
    /// The previous good save, kept beside the save file.
    static constexpr std::string_view BackupFileName = "cacheUserInfo.dat.bak";

    /// Shared by every record; UpdateOfflineTimeInfo holds it for its whole body.
    static std::mutex lockObject;

    UserData() = default;
    UserData(const UserData&) = default;
    UserData& operator=(const UserData&) = default;
    UserData(UserData&&) = default;
    UserData& operator=(UserData&&) = default;
    virtual ~UserData() = default;

    /// Expires with this record (RecordRef reads it); a copy or a moved-into record has its own.
    std::weak_ptr<const void> Life() const { return _life.token; }

    // ---- fields, in stored order ----
    std::string qv_uid;
    int level = 0;
    int currentLevelXp = 0;

private:
    int coin = 0;
    int cash = 0;

public:
    // The stat upgrade levels: StatUpgrades lists them, saves them under these names and applies them.
    int powerLv = 0;
    int hpLv = 0;
    int recoveryLv = 0;

private:
    int stageNum = 0;
    int stageNumMax = 0;
    int currentMaxStage = 0;

public:
    std::vector<HunterInfo> myHeroList;
    std::vector<MyEquipInfo> myEquipList;
    std::vector<MySkillInfo> mySkillList;
    HunterInfo activeHunterInfo;
    std::vector<MySkillSetInfo> activeSkillSetInfoList;
    Enum_SkillNavi activeSkillIndex = Enum_SkillNavi::First;
    /// Six worn-item slots: sword, shield, helmet, armor, first ring, second ring; id -1 is empty.
    std::vector<MyEquipInfo> activeEquipInfoList;
    std::vector<MyMaterialInfo> myMaterialInfo;

private:
    int autoSkillTime = 0;
    std::vector<::MyDungeonInfo> myDungeonInfo;
    float totalHp = 0;
    float totalRecovery = 0;
    float totalPower = 0;
    float totalAttackSpeed = 0;
    float totalCriticalMultiple = 0;
    float totalCriticalPercent = 0;
    float totalMoveSpeed = 0;

public:
    float volumeBGM = 0;
    float volumeSFX = 0;
    int coinAdIntervalTime = 0;
    int rebirthLv = 0;
    int rebirthPoint = 0;
    MyAuraInfo activeMyAuraInfo;
    int currentBattlePassKillCount = 0;
    int nextBattlePassIdx = 0;
    std::vector<int> myBattlePassRewardIdx;
    bool isOverStage10 = false;
    bool isOverStage20 = false;
    bool isOverStage30 = false;
    /// Whole seconds since 1970-01-01 UTC of the last save or offline-time update.
    std::int64_t lastUpdatedDate = 0;
    int offlineRewardTime = 0;

private:
    int LastEarnCoin = 0;  // not persisted
    int _equipIncreaseId = 0;

public:
    /// Lifetime play statistics; stored after the original members so older saves still load.
    MyStatisticsInfo myStatisticsInfo;
    /// The latest time the game has seen (seconds since 1970 UTC). Time away is measured from it, so a clock
    /// moved back and then forward again pays nothing extra.
    std::int64_t latestSeenDate = 0;
    /// The dungeon run booked, under way or settled at a quit; stored last so older saves still load.
    MyDungeonRunInfo myDungeonRunInfo;

    // ---- accessors ----
    int StageNum() const { return stageNum; }
    /// Sets the stage (kept within 1..MaxStageNum) and its side effects: highest stages, menu unlocks,
    /// rebirth gauge.
    void SetStageNum(int value);
    int StageNumMax() const { return stageNumMax; }
    int CurrentMaxStage() const { return currentMaxStage; }
    void SetCurrentMaxStage(int value) { currentMaxStage = value; }
    std::vector<HunterInfo>& MyHeroList() { return myHeroList; }
    std::vector<MyEquipInfo>& MyEquipList() { return myEquipList; }
    const std::vector<MyEquipInfo>& MyEquipList() const { return myEquipList; }
    std::vector<MySkillInfo>& MySkillList() { return mySkillList; }
    const std::vector<MySkillInfo>& MySkillList() const { return mySkillList; }
    HunterInfo& ActiveHunterInfo() { return activeHunterInfo; }
    std::vector<MySkillSetInfo>& ActiveSkillSetInfoList() { return activeSkillSetInfoList; }
    std::vector<MyEquipInfo>& ActiveEquipInfoList() { return activeEquipInfoList; }
    const std::vector<MyEquipInfo>& ActiveEquipInfoList() const { return activeEquipInfoList; }
    int AutoSkillTime() const { return autoSkillTime; }
    void SetAutoSkillTime(int value) { autoSkillTime = value; }
    const std::string& QvUid() const { return qv_uid; }
    void SetQvUid(std::string value) { qv_uid = std::move(value); }
    std::vector<::MyDungeonInfo>& MyDungeonInfo() { return myDungeonInfo; }
    const std::vector<::MyDungeonInfo>& MyDungeonInfo() const { return myDungeonInfo; }
    void SetMyDungeonInfo(std::vector<::MyDungeonInfo> value) { myDungeonInfo = std::move(value); }
    /// The player's state for one dungeon; a save that lacks it gets a fresh one (ready, no advert entries).
    ::MyDungeonInfo& GetMyDungeonInfo(DungeonType type);
    float TotalHp() const { return totalHp; }
    float TotalRecovery() const { return totalRecovery; }
    float TotalPower() const { return totalPower; }
    float TotalAttackSpeed() const { return totalAttackSpeed; }
    float TotalCriticalMultiple() const { return totalCriticalMultiple; }
    float TotalCriticalPercent() const { return totalCriticalPercent; }
    float TotalMoveSpeed() const { return totalMoveSpeed; }

    // ---- level and experience ----
    int GetLevel() const { return level; }
    int GetCurrentXp() const { return currentLevelXp; }
    /// The experience that completes the current level: level x 10 + 20.
    int GetCurrentMaxXp() const;
    /// Adds experience (surplus above the threshold is dropped) and advances the battle-pass counter;
    /// true when the level went up.
    bool AddXp(int xp = 1);
    /// Returns the new level.
    int IncreaseLevel();

    // ---- coins and cash ----
    int GetCoin() const { return coin; }
    int GetCash() const { return cash; }
    bool IsEnoughToSpendCoin(int price) const { return coin >= price; }
    bool IsEnoughToSpendCash(int price) const { return cash >= price; }
    /// Spends when the balance suffices; otherwise logs and changes nothing. Returns the balance.
    int SpendCoin(int amount);
    int SpendCash(int amount);
    void SetCoin(int newCoin) { coin = newCoin; }
    /// Adds coins (stopping at the 32-bit limit), remembers the amount for the coin effect, counts it in the
    /// statistics under its source and checks the upgrade alert. Returns the balance.
    int EarnCoin(int amount, Enum_CoinSource source = Enum_CoinSource::Other);
    int EarnCash(int amount);
    /// The last amount earned, once: reading clears it.
    int GetLastEarnCoinForEffect();
    /// Raises the Upgrade tab's alert when any stat's next upgrade is affordable.
    void CheckUpgradeAlert();

    // ---- battle pass, identity, time ----
    /// One kill towards the next battle-pass step; stops at the step's goal, 0 past the last step.
    void AddBattlePassKillCount();
    std::string GetQvUid() const { return qv_uid; }
    void UpdateLastDate();
    /// Settles time away: lowers dungeon timers by the full elapsed time and sets the offline reward time
    /// (at most 12 hours). A clock set backwards counts as no time away.
    void UpdateOfflineTimeInfo();

    // ---- items ----
    /// The worn-item slot at idx; nullptr outside the slots.
    MyEquipInfo* GetActiveEquipInfo(int idx);
    const MyEquipInfo* GetActiveEquipInfo(int idx) const;
    Enum_Grade GetCurrentWeaponGrade() const;
    int GetCurrentWeaponId() const;
    /// The next item number; a fresh record issues 1 first.
    int GetNextEquipId();
    void RemoveEquip(Enum_EquipType type, int myId);

    // ---- skills ----
    MySkillInfo* GetMySkill(Enum_SkillType type);
    const MySkillInfo* GetMySkill(Enum_SkillType type) const;
    MySkillSetInfo* GetActiveSkillSetInfo(int idx);
    /// The skill in slot idx (0-3) of the deck in use; nullptr outside the slots.
    MySkillInfo* GetMyActiveSkill(int idx);
    bool IsActiveSkill(Enum_SkillType type) const;
    bool IsActiveSkill(Enum_SkillType type, Enum_SkillNavi skillNavi) const;
    /// The skill points that complete the skill's current level.
    int GetCurrentSkillLevelMaxPoint(Enum_SkillType type) const;
    /// Adds skill points, carrying the surplus through as many levels as it pays for; true when the skill
    /// gained at least one level.
    bool AddMySkill(Enum_SkillType type, int amount);
    /// damagePercent + damageUpgradePercent x (level - 1).
    float GetSkillDamagePercent(Enum_SkillType type) const;
    int GetMySkillIdByType(Enum_SkillType type) const;
    const SkillInfo* GetSkillInfo(Enum_SkillType type) const;

    // ---- totals ----
    /// Recomputes the hero's seven totals from the hero table, upgrades, worn items and rebirth, and hands
    /// them to the hero.
    void CheckAndSetTotalAbility();
    /// The totals the hero would have wearing `worn` (six slots, id -1 empty) with this record's upgrades and
    /// rebirth; nullopt when the hero table is empty. CheckAndSetTotalAbility applies it to the worn slots.
    std::optional<HeroTotals> ComputeTotals(const std::vector<MyEquipInfo>& worn) const;

    // ---- screens ----
    /// The menu and hero that hear about changes; nullptr for none. The listener must outlive its
    /// registration: whoever sets it clears it before it goes away.
    void SetListener(IUserDataListener* listener) { _listener = listener; }
    IUserDataListener* Listener() const { return _listener; }

    // ---- save file ----
    /// Writes the whole record to the save file in the persistent-data folder, keeping the previous good
    /// save as the backup. False (and an error in the log) when the file could not be written.
    virtual bool SaveDataToTextFile();
    /// Why the last SaveDataToTextFile failed, as an errno value; 0 after a good one.
    int SaveErrorNumber() const { return _saveErrorNumber; }
    /// The record as the save file's JSON text.
    std::string ToJsonText() const;
    /// Reads save-file text into a new zero-initialised record: missing members keep zero, unknown members
    /// are ignored. A list entry that does not read (a kind this version does not know) is left out, or
    /// left blank in the worn slots and decks, and described in `setAside`. nullopt, with the reason (file
    /// member and problem) in error, for text that is not a JSON object, holds a member of the wrong type
    /// or a list longer than a save can hold.
    static std::optional<UserData> FromJsonText(std::string_view text, std::string* error = nullptr,
                                                std::vector<std::string>* setAside = nullptr);
    /// The save file's path.
    static std::filesystem::path SaveFilePath();
    /// Mends a record read from a file into the nearest one the rules can play: levels, stages and
    /// upgrade levels of at least 1 and at most MaxLevel, no amount or statistic below zero, six worn-item
    /// slots, three decks, no date stamp beyond `nowUnixSeconds` plus ClockLeapSeconds. Each change is
    /// described in `changes`. False when nothing playable is left (no worn-item slots, skills, decks or
    /// dungeons at all): such a record is unreadable.
    bool SettleUnsound(std::vector<std::string>& changes, std::int64_t nowUnixSeconds);
    /// The save file as it is on disk now was read whole and is good: the next save may keep it as the
    /// backup by a rename, without reading it again.
    static void VouchForSaveFile();

    /// The persisted fields in their stored order (LastEarnCoin is left out).
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("qv_uid", self.qv_uid);
        visit("level", self.level);
        visit("currentLevelXp", self.currentLevelXp);
        visit("coin", self.coin);
        visit("cash", self.cash);
        for (const StatUpgrades::Row& stat : StatUpgrades::All()) visit(stat.saveName, self.*stat.level);
        visit("stageNum", self.stageNum);
        visit("stageNumMax", self.stageNumMax);
        visit("currentMaxStage", self.currentMaxStage);
        visit("myHeroList", self.myHeroList);
        visit("myEquipList", self.myEquipList);
        visit("mySkillList", self.mySkillList);
        visit("activeHunterInfo", self.activeHunterInfo);
        visit("activeSkillSetInfoList", self.activeSkillSetInfoList);
        visit("activeSkillIndex", self.activeSkillIndex);
        visit("activeEquipInfoList", self.activeEquipInfoList);
        visit("myMaterialInfo", self.myMaterialInfo);
        visit("autoSkillTime", self.autoSkillTime);
        visit("myDungeonInfo", self.myDungeonInfo);
        visit("totalHp", self.totalHp);
        visit("totalRecovery", self.totalRecovery);
        visit("totalPower", self.totalPower);
        visit("totalAttackSpeed", self.totalAttackSpeed);
        visit("totalCriticalMultiple", self.totalCriticalMultiple);
        visit("totalCriticalPercent", self.totalCriticalPercent);
        visit("totalMoveSpeed", self.totalMoveSpeed);
        visit("volumeBGM", self.volumeBGM);
        visit("volumeSFX", self.volumeSFX);
        visit("coinAdIntervalTime", self.coinAdIntervalTime);
        visit("rebirthLv", self.rebirthLv);
        visit("rebirthPoint", self.rebirthPoint);
        visit("activeMyAuraInfo", self.activeMyAuraInfo);
        visit("currentBattlePassKillCount", self.currentBattlePassKillCount);
        visit("nextBattlePassIdx", self.nextBattlePassIdx);
        visit("myBattlePassRewardIdx", self.myBattlePassRewardIdx);
        visit("isOverStage10", self.isOverStage10);
        visit("isOverStage20", self.isOverStage20);
        visit("isOverStage30", self.isOverStage30);
        visit("lastUpdatedDate", self.lastUpdatedDate);
        visit("offlineRewardTime", self.offlineRewardTime);
        visit("_equipIncreaseId", self._equipIncreaseId);
        visit("myStatisticsInfo", self.myStatisticsInfo);
        visit("latestSeenDate", self.latestSeenDate);
        visit("myDungeonRunInfo", self.myDungeonRunInfo);
    }

private:
    /// Stamps beyond `now` plus ClockLeapSeconds (a clock that was far ahead) come down to `now`; true when
    /// one did.
    bool LowerFarAheadStamps(std::int64_t now);

    IUserDataListener* _listener = nullptr;
    /// Not part of the record: copying or moving a record never hands over the original's life.
    struct LifeToken {
        std::shared_ptr<const char> token = std::make_shared<const char>('\0');
        LifeToken() = default;
        LifeToken(const LifeToken&) : LifeToken() {}
        LifeToken(LifeToken&&) noexcept : LifeToken() {}
        LifeToken& operator=(const LifeToken&) { return *this; }
        LifeToken& operator=(LifeToken&&) noexcept { return *this; }
    } _life;
    int _saveErrorNumber = 0;  // not persisted
};
