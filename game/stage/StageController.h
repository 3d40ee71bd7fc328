#pragma once

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/model/DungeonType.h"
#include "game/model/Enum_CoinSource.h"
#include "game/model/EnumBotTab.h"
#include "game/model/Enum_EquipType.h"
#include "game/model/Enum_FadeInOut.h"
#include "game/model/Enum_MaterialType.h"
#include "game/model/Enum_SkillType.h"
#include "game/model/MaterialDropInfo.h"
#include "game/model/MonsterInfo.h"
#include "game/model/MySkillInfo.h"
#include "game/model/MyMaterialInfo.h"
#include "game/model/SkillInfo.h"
#include "game/player/IUserDataListener.h"
#include "game/player/SaturatingMath.h"
#include "game/battle/BattleHud.h"
#include "game/battle/IBattleStage.h"
#include "game/battle/IStageServices.h"
#include "game/stage/StageBgData.h"
#include "game/stage/DamageNumberSpread.h"
#include "game/stage/StageRelatedData.h"
#include "game/player/RecordRef.h"

#include <string>
#include <vector>

class BoardShaker;
class CameraMovement;
class HpGauge;
class Hunter;
class IBattleMenu;
class Monster;
class StageBackground;
class UserData;

namespace engine {
class GameObject;
class Transform;
namespace ui {
class InputField;
}
}  // namespace engine

/// The one component of the game scene that runs the battle: builds the hero, sets stages up, spawns
/// monsters, counts kills and pays for them, moves to the next stage or back one, and keeps the HUD current.
/// It is also the player record's listener: the hero's totals go to the hero, menu notices to the menu, and
/// the battle the characters it makes fight in (IBattleStage).
class StageController final : public engine::Component, public IUserDataListener, public IBattleStage,
                              public IStageServices {
public:
    /// The registered controller; nullptr before the scene's controller has started.
    static StageController* Instance();

    // ---- scene wiring (the battlefield builder fills these before Start) ----
    RecordRef userData;
    IBattleMenu* botMenu = nullptr;
    BattleHud hud;
    engine::Ref<CameraMovement> _cameraMovement;
    engine::Ref<StageBackground> _bgRenderer;
    engine::Ref<engine::GameObject> _dungeonExpandBg;
    /// Parent of the hero, the monsters and the skill effects; positions are local to it.
    engine::Ref<engine::Transform> characterArea;
    /// Parent of all HP gauges (UI space, at the hero's place on screen).
    engine::Ref<engine::Transform> _hudObject;
    /// Parent of flying icons and damage numbers (UI space).
    engine::Ref<engine::Transform> _earnEffectField;
    std::vector<const engine::Prefab*> _warriorTemplates;
    const engine::Prefab* _hpGaugeTemplate = nullptr;
    const engine::Prefab* _hpGaugeMonsterTemplate = nullptr;
    const engine::Prefab* _tempEquipMaterial = nullptr;
    const engine::Prefab* _tempCoin = nullptr;
    const engine::Prefab* _coinUIFx = nullptr;
    const engine::Prefab* _numberDamage = nullptr;
    const engine::Prefab* _numberCritical = nullptr;
    DamageNumberSpread _numberSpread;
    const engine::Prefab* objLevelUpTemplate = nullptr;
    const engine::Prefab* fxRebirth = nullptr;
    /// Indexed by skill id.
    std::vector<const engine::Prefab*> _fxSkill;
    std::vector<const engine::Prefab*> _fxSkillCast;
    engine::Ref<BoardShaker> _boardShaker;
    StageRelatedData stageRelatedData;
    StageBgData stageBgData;

    // ---- battle state ----
    int _monsterTotalNum = 0;
    int _spawnMonsterNum = 0;
    int _killMonsterNum = 0;
    int _monstersPower = 0;
    int _monstersHp = 0;
    int _monstersCoin = 0;
    float _spawnPeriod = 1.0f;
    engine::Ref<Hunter> hunter;
    Enum_FadeInOut _isChangeStage = Enum_FadeInOut::None;
    bool _isActiveAutoSkill = false;
    int _warriorIdx = 1;
    engine::Ref<HpGauge> _hpGauge;
    /// Monsters created since the last set-up; emptied at every set-up.
    std::vector<engine::Ref<Monster>> _monsterList;
    bool _isDungeon = false;
    bool _isBoss = false;
    engine::Ref<Monster> _boss;
    ::DungeonType _dungeonType = ::DungeonType::CRAFT_ALL;
    int _dungeonMonsterTypeCount = 0;
    /// Seconds left of a timed run's countdown; 0 when none runs.
    float _dungeonTime = 0.0f;
    std::vector<const MonsterInfo*> stageMonsters;
    std::vector<const MonsterInfo*> dungeonMonsters;
    int dungeonRewardCoin = 0;
    std::vector<MyMaterialInfo> dungeonRewardMaterial;
    std::vector<Enum_SkillType> dungeonRewardSkill;
    /// The points of each grant of dungeonRewardSkill, in the same order.
    std::vector<int> dungeonRewardSkillPoint;
    int killSkillBossCount = 0;

    UserData* Record() const override { return userData; }
    bool IsDungeon() const override { return _isDungeon; }
    ::DungeonType DungeonType() const override { return _dungeonType; }
    int GetHeroIdx() const override { return _warriorIdx; }
    Hunter* Hero() const override { return hunter.get(); }
    void RefreshHeroHpGauge() override;
    int DungeonRewardCoin() const override { return dungeonRewardCoin; }
    const std::vector<MyMaterialInfo>& DungeonRewardMaterials() const override { return dungeonRewardMaterial; }
    const std::vector<Enum_SkillType>& DungeonRewardSkills() const override { return dungeonRewardSkill; }
    const std::vector<int>& DungeonRewardSkillPoints() const override { return dungeonRewardSkillPoint; }

    // ---- stage loop ----
    void StartGame();
    void NetworkLogin();
    void CreateWarrior();
    void SetCamera();
    void SetStageGameStart();
    void SetStage(int stageNum, bool isRebirth = false);
    void SetNewStageData(int num);
    void SetNewBossStageData(int num);
    void CreateMonster();
    void CreateBossMonster();
    void SetBossSliderValue();
    /// The hero died outside a dungeon.
    void SetPrevStage() override;
    void SetRebirth() override;
    /// Full restart at stage 1 with the upgrade levels reset.
    void RespawnStage();

    // ---- the coin bonus button ----
    /// Offers the coin bonus now when the interval allows it (a lost stage, nothing affordable, the
    /// interval's end).
    void TrySetCoinAdButton() override;
    void HideAndResetCoinAdInterval();
    void ClickCoinAd() override;
    void RewardCoinADResult(bool result);
    /// The offered sum: 1.006^level x (stage x 770 + 11000), truncated (int maximum beyond).
    static int CoinAdAmount(int level, int stageNum);
    int coinRvAmount = 0;
    /// Remaining life of the offered button, in ticks of 0.1 s.
    int coinRvBtnCooltime = 0;
    static constexpr int CoinAdIntervalSeconds = 1200;
    static constexpr int CoinAdEarlyOfferBelow = 600;
    static constexpr int CoinAdButtonTicks = 600;
    static constexpr float CoinAdTickSeconds = 0.1f;
    static constexpr const char* DoSetCoinAdIntervalTimerName = "DoSetCoinAdIntervalTimer";
    static constexpr const char* DoSetCoinAdButtonTimerName = "DoSetCoinAdButtonTimer";

    // ---- dungeon runs ----
    /// Starts a run behind the fade (the dungeons menu has booked the entry, with the cool-down or an advert,
    /// and closed its tab). Ignored while a run is on or another entry is under way.
    void EnterDungeon(::DungeonType type, bool byAdvert = false) override;
    /// The run's Leave control and the back key: ends the run now as its end would, keeping what it earned.
    void LeaveDungeon() override;
    /// No run is on and none is about to start: an entry may be booked.
    bool CanEnterDungeon() const override { return !_isDungeon && !_isEnteringDungeon; }
    /// A run is on, or has just ended and its field is still in play under the fade: a death now ends it.
    bool InDungeonRun() const override { return _isDungeon || _isReturningFromDungeon; }
    /// Sets the run up at once; throws std::out_of_range naming "type" outside the six kinds.
    void SetDungeonData(::DungeonType type);
    void CreateDungeonMonster();
    void CreateDungeonBossMonster();
    /// The run is over (last kill, countdown or the hero's death): back to the stored stage, with the reward
    /// panel when the run earned something. Only the first call of a run acts.
    void ReturnToStage() override;
    /// A skill-dungeon boss fell to the hero's attack.
    void KillSkillDungeonBoss() override;
    /// Grants the skill points of the boss kills and lists every grant in dungeonRewardSkill.
    void CalculateSkillDungeonReward();
    /// Puts the run under way into the player record before it is written; at a quit the run is settled
    /// first, as its end would settle it, and its panel waits for the next start.
    void PutRunInRecord(bool quitting);
    /// At the start: what the record says of a run of the last session. A run under way or settled at a quit
    /// is paid and its panel opens once no other tab is open; a booked run that never began is entered.
    void SettleRunOfLastSession();

    // ---- kills, coins, experience and drops ----
    void AddKillCount(int coin, int xp = 1) override;
    void AddCoin(int coin, Enum_CoinSource source = Enum_CoinSource::Other) override;
    void AddDungeonRewardCoin(int coin) override { dungeonRewardCoin = SaturatingMath::Add(dungeonRewardCoin, coin); }
    void SetCoinUI() override;
    void SetXpBar();
    void UserLevelUp();
    void EarnNewCoin(engine::Vector3 pos) override;
    void EarnNewMaterial(engine::Vector3 pos, const std::vector<MaterialDropInfo>& materialDropInfo) override;
    void CheckRecipeStatus();
    bool CanMakeEquip(Enum_EquipType type);
    void ShowDamageNumber(engine::Vector3 pos, int damage, bool isRight) override;
    void ShowCriticalDamageNumber(engine::Vector3 pos, int damage, bool isRight) override;

    /// The hero's mana, every frame.
    void SetManaGauge(float mana, int maxMana) override;

    // ---- skills and auto-skill ----
    /// Tries to cast: false (nothing changes) without a skill, a living hero or his target, or the mana.
    /// The skill buttons pass useButton, the free repeat of a skill passes skillAgain (no mana is charged).
    bool ClickSkill2(const MySkillInfo* mySkillInfo, bool useButton = false, bool skillAgain = false) override;
    engine::Routine ShowSkillCast(SkillInfo skillInfo, float delayValue);
    engine::Routine ShowSkill(MySkillInfo mySkillInfo, float delayValue, bool skillAgain);
    void SetAutoSkill();
    /// The player switched decks: the auto-cast picks from the new one.
    void SetAutoSkillWithNewSkillSet() override;
    void ClickAutoSkillAd() override;
    void RewardAutoSkillADResult(bool result);
    /// The effect template id of a skill type ("fx/skill_cutting_soul", "fx/skill_cast_cutting_soul").
    static std::string SkillEffectId(Enum_SkillType type, bool cast);
    /// The registered effect templates of the skill table, indexed by skill id (for _fxSkill, _fxSkillCast).
    static std::vector<const engine::Prefab*> SkillEffectTemplates(bool cast);

    static constexpr float CastEffectDelay = 0.2f;
    static constexpr float AutoSkillPeriod = 1.0f;
    static constexpr int AutoSkillRewardSeconds = 600;
    static constexpr const char* CheckTryTempSkillName = "CheckTryTempSkill";
    static constexpr const char* DoSetAutoSkillTimerName = "DoSetAutoSkillTimer";

    // ---- debug panel ----
    /// Parses the level field as a stage number and goes there; a non-number is ignored (the field keeps it).
    void ClickTempLevelButton();
    void ClickTempCoinButton();
    void TempSaveData();
    void Test();
    /// The debug panel's two input fields (shown with --debug).
    engine::Ref<engine::ui::InputField> tempLevelInputField;
    engine::Ref<engine::ui::InputField> tempCoinInputField;

    // ---- the player record's notices ----
    void SetAlert(EnumBotTab tab) override;
    void SetMenuData() override;
    void SetRebirthIcon() override;
    void SetRebirthGauge() override;
    void SetData(float totalHp, float totalRecovery, float totalPower, float totalAttackSpeed,
                 float totalCriticalMultiple, float totalCriticalPercent, float totalMoveSpeed) override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static constexpr const char* AutoSpawnMonstersName = "AutoSpawnMonsters";
    static constexpr const char* AutoSpawnDungeonMonstersName = "AutoSpawnDungeonMonsters";
    static constexpr const char* AutoSpawnDungeonBossMonstersName = "AutoSpawnDungeonBossMonsters";
    static constexpr const char* DoSetDungeonTimerName = "DoSetDungeonTimer";
    static constexpr const char* DoSetNewStageName = "DoSetNewStage";
    static constexpr int DungeonBossCount = 3;
    static constexpr float DungeonRunSeconds = 30.0f;
    static constexpr float DungeonMonsterSpawnPeriod = 0.2f;
    static constexpr float SkillBossSpawnPeriod = 2.5f;
    static constexpr float RuneBossSpawnPeriod = 1.0f;
    static constexpr float DungeonBossMoveSpeed = 1.5f;
    static constexpr int CraftAllMonsterTotal = 100000;
    static constexpr int CraftAllBarMax = 200;
    static constexpr int TimedCraftMonsterTotal = 150;
    static constexpr int TimedCraftBarMax = 50;
    /// Skill points each skill-dungeon boss killed by the hero is worth.
    static constexpr int SkillPointsPerBoss = 10;
    /// Hero placement on a boss stage, and where the boss appears.
    static constexpr engine::Vector3 BossStageHeroPosition{-5.0f, -1.1f, 0.0f};
    static constexpr engine::Vector3 BossPosition{3.0f, -1.1f, 0.0f};
    static constexpr engine::Vector3 HeroGaugeGap{0.0f, 2.3f, 0.0f};
    static constexpr float FadeSeconds = 1.0f;

private:
    engine::Routine CheckTryTempSkill();
    engine::Routine DoSetCoinAdIntervalTimer();
    engine::Routine DoSetCoinAdButtonTimer();
    void StartCoinAdIntervalTimer();
    engine::Routine DoSetAutoSkillTimer();
    engine::Routine AutoSpawnMonsters();
    engine::Routine DoSetNewStage(float delay, bool isRebirth);
    engine::Routine DoSetNewDengeon(::DungeonType type);
    engine::Routine AutoSpawnDungeonMonsters();
    engine::Routine AutoSpawnDungeonBossMonsters();
    engine::Routine DoSetDungeonTimer();
    /// The frame's step of a timed run's countdown.
    void UpdateDungeonTime();
    void SetUpDungeonMonsterRun(::DungeonType type);
    void SetUpDungeonBossRun(::DungeonType type);
    /// Creates a monster of `kind` at a random edge with its table values (nullptr: no template).
    Monster* InstantiateMonster(const MonsterInfo& kind);
    /// Sets the hero on `monster`, gives it an HP gauge and lists it.
    void EnlistMonster(Monster& monster);
    /// Creates a boss from `info` at `position` with its table values (nullptr: no template).
    Monster* InstantiateBoss(const MonsterInfo& info, engine::Vector3 position);
    /// The boss bar follows `boss`.
    void ShowBossBar(Monster& boss);
    /// Grants `points` to the skill at `index` of the skill table and lists it.
    void GrantSkillReward(int index, int points);
    bool _isEnteringDungeon = false;
    bool _isReturningFromDungeon = false;
    /// The reward panel of the last session's run, or its booked entry, waits for the screen to be free.
    /// The hero's totals at the entry of the endless run, which its growth follows.
    float _endlessHeroHp = 0.0f;
    float _endlessHeroPower = 0.0f;
    float _endlessHeroRecovery = 0.0f;
    bool _pendingRunPanel = false;
    bool _pendingRunEntry = false;
    ::DungeonType _pendingEntryType = ::DungeonType::CRAFT_ALL;
    bool _pendingEntryByAdvert = false;
    int _beforeSaveId = 0;
    /// The data manager whose saves ask the run for its progress (PutRunInRecord).
    engine::Ref<engine::Component> _dataManager;
    void HookIntoSaves();
    void UnhookFromSaves();
    /// Opens what waits from the last session when no tab is open and no fade runs.
    void UpdatePendingRun();
    /// The run's end, shared by every way a run ends: reward count, panel, bottom menu.
    std::size_t CountRunReward() const;
    void RegisterLeaveKey(bool on);
    engine::Routine CoinFx();
    engine::Routine ShowFxMaterial(engine::Vector3 pos, Enum_MaterialType type, int idx);
    /// Removes every child of the character area except the hero.
    void ClearField();
    void UpdateFade();
    void ShowNumber(const engine::Prefab* prefab, engine::Vector3 pos, int damage);
    UserData& User() const;
};
