// Dungeon runs: entry behind the fade, the six kinds' set-ups and spawns, the countdown, the return to the
// stored stage with the reward panel, the skill dungeon's points and the re-entry cool-downs.
#include "game/stage/StageController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/Hunter.h"
#include "game/characters/Monster.h"
#include "game/model/GameBaseData.h"
#include "game/player/SaturatingMath.h"
#include "game/player/UserData.h"
#include "game/player/UtilityFunctions.h"
#include "game/battle/IBattleMenu.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"
#include "game/stage/CameraMovement.h"
#include "game/stage/HpGauge.h"
#include "game/stage/StageBackground.h"
#include "game/stage/StageHud.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {
// Takes a dungeon run from entry to reward. EnterDungeon starts the fade and a coroutine that
// later calls SetDungeonData, which resets the run's state and picks the set-up for craft monsters
// or for bosses. Spawning and kills meet in _spawnMonsterNum, _killMonsterNum and
// _monsterTotalNum, so those must be reset before a spawner starts. ReturnToStage ends the run,
// with _isDungeon as its guard, and works out whether there is a reward to show. A separate
// coroutine counts down the waiting time of each dungeon.
bool IsMaterialKind(DungeonType type) {
    return type == DungeonType::CRAFT_ALL || type == DungeonType::CRAFT_ABC || type == DungeonType::CRAFT_DEF;
}
// COIN is left out although SetUpDungeonBossRun handles it as well: its single boss gets no
// growing values and no boss bar.
bool IsBossKind(DungeonType type) { return type == DungeonType::SKILL || type == DungeonType::RUNE; }
}  // namespace

void StageController::EnterDungeon(::DungeonType type, bool byAdvert) {
    if (!IsDefined(type)) throw std::out_of_range("type");
    if (!CanEnterDungeon()) {
        engine::Log::Error(fmt::format("EnterDungeon: a run is already on; {} is not entered", ToString(type)));
        return;
    }
    _isEnteringDungeon = true;
    // Booked in the record: a quit before the run is set up still owes the run paid for.
    MyDungeonRunInfo& run = User().myDungeonRunInfo;
    run = MyDungeonRunInfo{};
    run.state = MyDungeonRunInfo::Booked;
    run.type = type;
    run.byAdvert = byAdvert;
    _isChangeStage = Enum_FadeInOut::ToOpaque;
    StartCoroutine(DoSetNewDengeon(type), "DoSetNewDengeon");
}

engine::Routine StageController::DoSetNewDengeon(::DungeonType type) {
    // The old field is cleared only after the fade has had its full second, so the swap happens
    // behind it.
    co_await engine::WaitForSeconds(FadeSeconds);
    // SetDungeonData raises _isDungeon with no wait in between, so CanEnterDungeon stays false
    // across the handover from fade to run.
    _isEnteringDungeon = false;
    SetDungeonData(type);
    if (botMenu != nullptr) botMenu->CloseAll();
    StageHud::SetShown(hud.bottomMenu, false);
}

void StageController::SetDungeonData(::DungeonType type) {
    if (!IsDefined(type)) throw std::out_of_range("type");
    AudioManager::StopBGM(SoundCommon::BGM_NORMAL);
    AudioManager::StopBGM(SoundCommon::BGM_BOSS);
    AudioManager::PlayBGM(SoundCommon::BGM_DUNGEON, true);
    AudioManager::PlayEffect(SoundCommon::SFX_STAGE_START);

    dungeonRewardCoin = 0;
    dungeonRewardMaterial.clear();
    dungeonRewardSkill.clear();
    dungeonRewardSkillPoint.clear();
    killSkillBossCount = 0;
    User().myDungeonRunInfo = MyDungeonRunInfo{};
    User().myDungeonRunInfo.state = MyDungeonRunInfo::On;
    User().myDungeonRunInfo.type = type;

    if (StageBackground* bg = _bgRenderer.get()) bg->SetPicture(stageBgData.GetDungeonStageBg(type));
    StageHud::SetShown(_dungeonExpandBg, false);
    // A stage change asked for just before the entry must not set a stage up over the run.
    StopCoroutine(DoSetNewStageName);
    ClearField();

    _isDungeon = true;
    MyStatisticsInfo::Count(User().myStatisticsInfo.dungeonRunCount);
    _isReturningFromDungeon = false;
    _dungeonType = type;
    _dungeonTime = 0;
    StageHud::SetShown(hud.objSliderStage, false);
    StageHud::SetShown(hud.objSliderDungeonStage, true);
    StageHud::SetShown(hud.objSliderBossStage, false);
    StageHud::SetText(hud.txtDungeonTimer, "");
    StageHud::SetShown(hud.iconDungeonTimer, false);
    // Every kind shows its name: a run with a blank title reads as a broken screen.
    StageHud::SetText(hud.txtDungeonStage, engine::text::TextKey(DungeonCaptionKey(type)));
    // Only the sword's kills pay in the skill dungeon: the player must know before AUTO takes them.
    StageHud::SetShown(hud.objDungeonHint, type == DungeonType::SKILL);
    StageHud::SetShown(hud.objRunBar, true);
    RegisterLeaveKey(true);

    if (IsMaterialKind(type))
        SetUpDungeonMonsterRun(type);
    else
        SetUpDungeonBossRun(type);
}

void StageController::SetUpDungeonMonsterRun(::DungeonType type) {
    const bool timed = type != DungeonType::CRAFT_ALL;
    StageHud::SetShown(hud.iconDungeonTimer, timed);
    if (CameraMovement* camera = _cameraMovement.get()) camera->SetNormalCamera();
    if (hunter && hunter->_hpGauge) hunter->_hpGauge->SetNormalStagePosition();
    _monstersCoin = 0;
    _monstersHp = 0;
    _monstersPower = 0;
    _spawnPeriod = DungeonMonsterSpawnPeriod;
    _monsterTotalNum = timed ? TimedCraftMonsterTotal : CraftAllMonsterTotal;
    _spawnMonsterNum = _killMonsterNum = 0;
    StageHud::SetBar(hud.sliderDungeonStage, 0, static_cast<float>(timed ? TimedCraftBarMax : CraftAllBarMax), 0);
    dungeonMonsters.clear();
    for (const MonsterInfo& kind : GameBaseData::Instance().monsterBaseData.GetAppropriateDungeonMonsterInfo(type))
        dungeonMonsters.push_back(&kind);
    _dungeonMonsterTypeCount = static_cast<int>(dungeonMonsters.size());
    if (timed) _dungeonTime = DungeonRunSeconds;
    // The hero as he entered: later upgrades do not move the run's growth.
    _endlessHeroHp = std::max(User().TotalHp(), 0.0f);
    _endlessHeroPower = std::max(User().TotalPower(), 0.0f);
    _endlessHeroRecovery = std::max(User().TotalRecovery(), 0.0f);
    if (hunter) {
        hunter->transform().SetLocalPosition(engine::Vector3::zero());
        hunter->ResetDefaultValue();
    }
    StopCoroutine(AutoSpawnMonstersName);
    StopCoroutine(AutoSpawnDungeonMonstersName);
    StopCoroutine(AutoSpawnDungeonBossMonstersName);
    StartCoroutine(AutoSpawnDungeonMonsters(), AutoSpawnDungeonMonstersName);
}

// Serves COIN as well as SKILL and RUNE. COIN gets one boss at once and a 30-second clock; the
// other two get three bosses in turn from the spawner and no clock.
void StageController::SetUpDungeonBossRun(::DungeonType type) {
    const bool coin = type == DungeonType::COIN;
    StageHud::SetShown(hud.iconDungeonTimer, coin);
    StageHud::SetShown(_dungeonExpandBg, !coin);
    if (CameraMovement* camera = _cameraMovement.get()) camera->SetBossCamera();
    if (hunter && hunter->_hpGauge) hunter->_hpGauge->SetBossStagePosition();
    _monsterTotalNum = coin ? 1 : DungeonBossCount;
    _spawnMonsterNum = _killMonsterNum = 0;
    _monstersCoin = 0;
    _spawnPeriod = type == DungeonType::SKILL ? SkillBossSpawnPeriod : RuneBossSpawnPeriod;
    StageHud::SetBar(hud.sliderDungeonStage, 0, static_cast<float>(_monsterTotalNum), 0);
    StageHud::SetText(hud.txtBossStage, "");
    if (hunter) {
        hunter->transform().SetLocalPosition(BossStageHeroPosition);
        hunter->ResetDefaultValue();
    }
    StopCoroutine(AutoSpawnMonstersName);
    StopCoroutine(AutoSpawnDungeonMonstersName);
    StopCoroutine(AutoSpawnDungeonBossMonstersName);
    if (coin) {
        // Needs the counters zeroed above, because the boss's place is worked out from
        // _killMonsterNum. _spawnMonsterNum stays 0 on this path, which a COIN boss's values do
        // not use.
        CreateDungeonBossMonster();
        _dungeonTime = DungeonRunSeconds;
    } else {
        StartCoroutine(AutoSpawnDungeonBossMonsters(), AutoSpawnDungeonBossMonstersName);
    }
}

engine::Routine StageController::AutoSpawnDungeonMonsters() {
    for (;;) {
        co_await engine::WaitForSeconds(_spawnPeriod);
        if (_spawnMonsterNum >= _monsterTotalNum) co_return;
        // A tick with the hero's target list full is skipped without counting, so the total is not
        // used up by monsters that were never created.
        if (hunter && hunter->GetTargetCount() < stageRelatedData.MaxActiveMonsterOnStage()) {
            // Raised before the call because CreateDungeonMonster uses it as the growth factor,
            // making it 1 for the first monster.
            _spawnMonsterNum += 1;
            CreateDungeonMonster();
        }
    }
}

void StageController::CreateDungeonMonster() {
    if (!hunter || _dungeonMonsterTypeCount <= 0) return;
    const MonsterInfo* kind = dungeonMonsters[static_cast<std::size_t>(engine::Random::Range(0, _dungeonMonsterTypeCount))];
    Monster* monster = InstantiateMonster(*kind);
    if (monster == nullptr) return;
    // The endless run grows harder with every monster until the hero falls: the n-th carries n times the
    // additions, which grow with the hero who entered, so every hero falls after about the same few minutes.
    if (_dungeonType == DungeonType::CRAFT_ALL) {
        const MonsterBaseData& table = GameBaseData::Instance().monsterBaseData;
        const float n = static_cast<float>(_spawnMonsterNum);
        const float hpAdd = static_cast<float>(table.dungeonAllHpAdd) + _endlessHeroPower * table.dungeonAllHpAddPerHeroPower;
        const float powerAdd = static_cast<float>(table.dungeonAllPowerAdd) + _endlessHeroHp * table.dungeonAllPowerAddPerHeroHp +
                               _endlessHeroRecovery * table.dungeonAllPowerAddPerHeroRecovery;
        monster->SetDefaultValue(n * hpAdd, 0, 0, n * powerAdd, 0, 0, 0, true);
    }
    EnlistMonster(*monster);
}

engine::Routine StageController::AutoSpawnDungeonBossMonsters() {
    co_await engine::WaitForSeconds(1.0f);
    for (;;) {
        if (_spawnMonsterNum >= _monsterTotalNum) co_return;
        // The next boss comes once the previous one has fallen.
        if (_spawnMonsterNum == _killMonsterNum) {
            _spawnMonsterNum += 1;
            CreateDungeonBossMonster();
        }
        // Kills are noticed only at these ticks, so the next boss can be up to 2.5 s late in SKILL
        // and 1 s in RUNE.
        co_await engine::WaitForSeconds(_spawnPeriod);
    }
}

void StageController::CreateDungeonBossMonster() {
    Hunter* hero = hunter.get();
    if (hero == nullptr) return;
    const MonsterBaseData& table = GameBaseData::Instance().monsterBaseData;
    const MonsterInfo* info = table.GetDungeonBossInfo(_dungeonType);
    // Each kill moves the next boss 4 units to the right: x is 3, then 7, then 11.
    const engine::Vector3 at{static_cast<float>(_killMonsterNum) * 4.0f + 3.0f, BossPosition.y, 0.0f};
    Monster* boss = info != nullptr ? InstantiateBoss(*info, at) : nullptr;
    if (boss == nullptr) return;
    const bool bossKind = IsBossKind(_dungeonType);
    // The rune dungeon's bosses grow as the skill dungeon's do.
    _monstersHp = bossKind ? table.dungeonSkillHpAdd * _spawnMonsterNum : 0;
    _monstersPower = bossKind ? table.dungeonSkillPowerAdd * _spawnMonsterNum : 0;
    // Replaced, not added to: worth no coins, and the coin dungeon's boss has no HP to lose and no power.
    boss->SetDefaultValue(static_cast<float>(_monstersHp), 0, DungeonBossMoveSpeed,
                          static_cast<float>(_monstersPower), 0, 0, 0, false);
    boss->SetTarget(hero);
    hero->AddTarget(boss);
    if (bossKind) {
        // The callback holds this controller's address, so the controller must outlive the boss.
        boss->SetDamagedCallback([this] { SetBossSliderValue(); });
        ShowBossBar(*boss);
    } else {
        _boss = nullptr;
    }
    _isBoss = true;
    _monsterList.emplace_back(boss);
}

void StageController::UpdateDungeonTime() {
    if (!_isDungeon || _dungeonTime <= 0) return;
    _dungeonTime -= engine::Time::deltaTime;
    StageHud::SetText(hud.txtDungeonTimer, UtilityFunctions::GetTimeString(SaturatingMath::ToInt(std::max(_dungeonTime, 0.0f))));
    if (_dungeonTime <= 0) ReturnToStage();
}

void StageController::ReturnToStage() {
    // The hero's death, the countdown and the last kill can all end the same run: the first one does.
    if (!_isDungeon) return;
    _isDungeon = false;
    _isReturningFromDungeon = true;
    _dungeonTime = 0;
    StopCoroutine(AutoSpawnDungeonMonstersName);
    StopCoroutine(AutoSpawnDungeonBossMonstersName);
    // The run's field stays in play under the fade for a second: its late kills must not clear a stage.
    _monsterTotalNum = 0;
    RegisterLeaveKey(false);
    StageHud::SetShown(hud.objRunBar, false);
    SetStage(User().StageNum());

    if (_dungeonType == DungeonType::SKILL) CalculateSkillDungeonReward();
    User().myDungeonRunInfo = MyDungeonRunInfo{};
    if (CountRunReward() > 0 && botMenu != nullptr) botMenu->ToggleTab(EnumBotTab::DungeonReward);
    StageHud::SetShown(hud.bottomMenu, true);
}

std::size_t StageController::CountRunReward() const {
    if (_dungeonType == DungeonType::COIN) return dungeonRewardCoin > 0 ? 1 : 0;
    if (_dungeonType == DungeonType::SKILL) return dungeonRewardSkill.size();
    return dungeonRewardMaterial.size();
}

void StageController::KillSkillDungeonBoss() { killSkillBossCount += 1; }

void StageController::CalculateSkillDungeonReward() {
    dungeonRewardSkill.clear();
    dungeonRewardSkillPoint.clear();
    int points = killSkillBossCount * SkillPointsPerBoss;
    killSkillBossCount = 0;
    if (points < 1) return;

    GrantSkillReward(10, 6);
    points -= 6;
    if (points < 1) return;

    const int second = std::min(points, 14);
    GrantSkillReward(6 + engine::Random::Range(0, 4), second);
    points -= second;
    if (points < 1) return;

    const int a = engine::Random::Range(0, 6);
    int b = engine::Random::Range(0, 6);
    while (b == a) b = engine::Random::Range(0, 6);
    int c = engine::Random::Range(0, 6);
    while (c == a || c == b) c = engine::Random::Range(0, 6);
    const int l = engine::Random::Range(1, points - 1);
    const int m = l - 1 > 1 ? engine::Random::Range(1, l - 1) : 1;
    GrantSkillReward(a, points - l);
    GrantSkillReward(b, l - m);
    GrantSkillReward(c, m);
}

void StageController::GrantSkillReward(int index, int points) {
    // A share that came out empty is no grant: the panel lists only skills that gained points.
    if (points < 1) return;
    const std::vector<SkillInfo>& skills = GameBaseData::Instance().skillBaseData.skillInfos;
    if (index < 0 || static_cast<std::size_t>(index) >= skills.size()) {
        engine::Log::Error(fmt::format("CalculateSkillDungeonReward: the skill table has no skill #{}", index));
        return;
    }
    const Enum_SkillType type = skills[static_cast<std::size_t>(index)].type;
    if (User().AddMySkill(type, points) && botMenu != nullptr) botMenu->SetAlert(EnumBotTab::Skill);
    dungeonRewardSkill.push_back(type);
    dungeonRewardSkillPoint.push_back(points);
}

engine::Routine StageController::DoSetDungeonTimer() {
    for (;;) {
        co_await engine::WaitForSeconds(1.0f);
        for (::MyDungeonInfo& dungeon : User().MyDungeonInfo()) {
            // Entries already at zero are skipped, so the alert below comes once, on the step from
            // 1 to 0, and not every second afterwards.
            if (dungeon.remainTime < 1) continue;
            dungeon.remainTime -= 1;
            if (dungeon.remainTime == 0 && botMenu != nullptr) botMenu->SetAlert(EnumBotTab::Dungeon);
        }
    }
}
