/*
 * Runs the stage loop: start-up, the hero, stage set-up, spawning and the moves between stages.
 * SetStage stores the new number and leaves the rest to a delayed routine, so that on an ordinary
 * move the field is swapped about when the fade has covered it. SetNewStageData then sends
 * multiples of ten to the boss set-up and other numbers to a timed spawner. Both set-ups must fill
 * the counters and scaled values before a monster is created, because the creation methods read
 * them. The hero has to exist first, since monsters are aimed at him and limited by his target
 * count.
 */
#include "game/stage/StageController.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/ObjectPool.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/characters/Hunter.h"
#include "game/characters/Monster.h"
#include "game/framework/network/NetworkMessageFunctions.h"
#include "game/model/GameBaseData.h"
#include "game/player/SaturatingMath.h"
#include "game/player/UserData.h"
#include "game/battle/IBattleMenu.h"
#include "game/rules/OfflineRewardTime.h"
#include "game/services/AppEventManager.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"
#include "game/stage/CameraMovement.h"
#include "game/stage/HpGauge.h"
#include "game/stage/StageBackground.h"
#include "game/stage/StageHud.h"

#include <fmt/format.h>

namespace {
// Set in Start and cleared in OnDestroy by the controller it points to; not an owner.
StageController* g_instance = nullptr;

// Repeats every four stages in the order A, B, D, C: stage 7 leaves 3 and gets D, stage 8 leaves 0
// and gets C.
Enum_StageBgType BackgroundOf(int num) {
    switch (num % 4) {
        case 1: return Enum_StageBgType::A;
        case 2: return Enum_StageBgType::B;
        case 3: return Enum_StageBgType::D;
        default: return Enum_StageBgType::C;
    }
}
}  // namespace

StageController* StageController::Instance() { return g_instance; }

// Dereferences without a test, so it needs a bound record; Start gives up before the set-up when
// there is none.
UserData& StageController::User() const { return *userData; }

void StageController::Start() {
    g_instance = this;
    if (userData == nullptr) {
        engine::Log::Error("StageController: no player record; the battle cannot start");
        return;
    }
    // Comes before StartGame so that notices the record sends during the set-up already reach this
    // controller.
    userData->SetListener(this);
    HookIntoSaves();
    StartGame();
    NetworkLogin();
}

// Undoes only registrations that still name this controller, so one that has been replaced does
// not cut off its successor.
void StageController::OnDestroy() {
    UnhookFromSaves();
    if (userData != nullptr && userData->Listener() == this) userData->SetListener(nullptr);
    if (g_instance == this) g_instance = nullptr;
}

// The result is only logged; the battle is already running by then and does not wait for it.
void StageController::NetworkLogin() {
    NetworkMessageFunctions::Net_Login([](bool isSuccess) {
        engine::Log::Info(fmt::format("Net_Login finish. IsSuccess? : {}", isSuccess ? "True" : "False"));
    });
}

// The hero is created before the camera and the stage, because the camera follows his transform
// and the stage set-up places him. The lists and flags are emptied first so that nothing of an
// earlier battle counts.
void StageController::StartGame() {
    _isDungeon = false;
    _isActiveAutoSkill = false;
    _isBoss = false;
    _monsterList.clear();
    stageMonsters.clear();
    if (engine::ui::Image* fade = hud.stageChangeImg.get()) {
        engine::Color c = fade->color();
        c.a = 1.0f;
        fade->SetColor(c);
        fade->gameObject().SetActive(true);
    }
    // The image was just made opaque, so the first stage appears out of a covered screen as
    // UpdateFade clears it.
    _isChangeStage = Enum_FadeInOut::ToTransparent;
    CreateWarrior();
    SetCamera();
    SetXpBar();
    SetCoinUI();
    SetStageGameStart();
    SettleRunOfLastSession();
    StartCoroutine(DoSetDungeonTimer(), DoSetDungeonTimerName);
    StartCoinAdIntervalTimer();
    // Auto-skill time left from an earlier session resumes at once.
    if (User().AutoSkillTime() >= 1) SetAutoSkill();
}

// On failure hunter stays empty and the other methods test it: the stage is still set up, but the
// spawner creates nothing.
void StageController::CreateWarrior() {
    const HunterInfo* info = GameBaseData::Instance().hunterBaseData.GetHunterInfo(_warriorIdx);
    if (_warriorTemplates.empty() || _warriorTemplates[0] == nullptr || info == nullptr || !characterArea) {
        engine::Log::Error("StageController: the hero cannot be created (template or hero table missing)");
        return;
    }
    engine::GameObject* heroObject = engine::Instantiate(*_warriorTemplates[0], characterArea.get());
    hunter = heroObject->GetComponent<Hunter>();
    if (!hunter) {
        engine::Log::Error("StageController: the hero template has no hero");
        return;
    }
    hunter->SetBattle(BattleStageRef(*this, *this));
    hunter->SetDefaultValue(*info);
    if (_hpGaugeTemplate != nullptr && _hudObject) {
        engine::GameObject* gaugeObject = engine::Instantiate(*_hpGaugeTemplate, _hudObject.get());
        gaugeObject->transform().SetLocalScale(engine::Vector3::one());
        _hpGauge = gaugeObject->GetComponent<HpGauge>();
        if (HpGauge* gauge = _hpGauge.get()) gauge->SetTargetObjectValue(hunter.get(), HeroGaugeGap, true);
    }
    // Must follow the assignment of hunter, because SetData drops totals that arrive while there
    // is no hero.
    User().CheckAndSetTotalAbility();
}

void StageController::SetCamera() {
    if (CameraMovement* camera = _cameraMovement.get(); camera != nullptr && hunter)
        camera->SetPlayer(&hunter->transform());
}

void StageController::SetStageGameStart() {
    // Called directly, without SetStage's delay, as the screen is still covered at the start.
    SetNewStageData(User().StageNum());
    OfflineRewardTime::TakeUnpaidTime(User());
    // Tested after TakeUnpaidTime so that it sees what that call leaves in the record; 59 opens
    // nothing, 60 opens the tab.
    if (User().offlineRewardTime >= 60 && botMenu != nullptr) botMenu->ToggleTabSkillDeckOpen(EnumBotTab::OfflineReward);
}

// The fade is stepped first, so the pending-run check sees this frame's fade state.
void StageController::Update() {
    UpdateFade();
    UpdateDungeonTime();
    UpdatePendingRun();
}

// Moves the alpha by the frame's share of FadeSeconds: a 0.25 s frame changes it by 0.25. Reaching
// full cover turns straight into clearing, without waiting for the new stage, so the delay in
// SetStage has to match FadeSeconds.
void StageController::UpdateFade() {
    if (_isChangeStage == Enum_FadeInOut::None) return;
    engine::ui::Image* fade = hud.stageChangeImg.get();
    if (fade == nullptr) {
        // Without an image the fade counts as finished, or whatever waits for its end would wait
        // forever.
        _isChangeStage = Enum_FadeInOut::None;
        return;
    }
    engine::Color c = fade->color();
    if (_isChangeStage == Enum_FadeInOut::ToOpaque) {
        c.a += engine::Time::deltaTime / FadeSeconds;
        if (c.a >= 1.0f) {
            c.a = 1.0f;
            _isChangeStage = Enum_FadeInOut::ToTransparent;
        }
    } else {
        c.a -= engine::Time::deltaTime / FadeSeconds;
        if (c.a <= 0.0f) {
            c.a = 0.0f;
            _isChangeStage = Enum_FadeInOut::None;
        }
    }
    fade->SetColor(c);
    // A clear fade image must not catch the pointer.
    fade->SetRaycastTarget(c.a > 0.0f);
}

// The number goes into the record at once, while the field changes a second later. A rebirth shows
// its effect in place of the fade.
void StageController::SetStage(int stageNum, bool isRebirth) {
    if (isRebirth) {
        if (fxRebirth != nullptr && hud.canvas) {
            engine::GameObject* fx = engine::Instantiate(*fxRebirth, &hud.canvas->transform());
            fx->transform().SetLocalScale(engine::Vector3::one());
            fx->transform().SetLocalPosition(engine::Vector3::zero());
        }
        User().SetStageNum(stageNum);
        StartCoroutine(DoSetNewStage(1.0f, true), DoSetNewStageName);
        return;
    }
    _isChangeStage = Enum_FadeInOut::ToOpaque;
    User().SetStageNum(stageNum);
    StartCoroutine(DoSetNewStage(1.0f, false), DoSetNewStageName);
}

engine::Routine StageController::DoSetNewStage(float delay, bool isRebirth) {
    co_await engine::WaitForSeconds(delay);
    // Read after the wait, so the stage built is the one the record holds now, even if the number
    // changed meanwhile.
    SetNewStageData(User().StageNum());
    if (isRebirth) {
        // The Upgrade tab opens a second after the new stage is up, two seconds after the rebirth
        // began.
        co_await engine::WaitForSeconds(1.0f);
        if (botMenu != nullptr) botMenu->ToggleTab(EnumBotTab::Upgrade);
    }
}

void StageController::ClearField() {
    _monsterList.clear();
    engine::Transform* area = characterArea.get();
    if (area == nullptr) return;
    // Walks from the last child down, so that a child leaving the area does not shift the indexes
    // still to be visited. Skill effects live here too and go with the monsters.
    for (int i = area->childCount() - 1; i >= 0; --i) {
        engine::GameObject& child = area->GetChild(i)->gameObject();
        if (!child.CompareTag("Player")) engine::fx::ObjectPool::Retire(&child);  // or destroyed
    }
}

void StageController::SetNewStageData(int num) {
    // The old spawner must end first: it would count against the new stage's totals, and a boss
    // stage starts none of its own.
    StopCoroutine(AutoSpawnMonstersName);
    _isReturningFromDungeon = false;
    if (botMenu != nullptr) botMenu->SetRebirthAlert(num > 30);
    AppEventManager::AppEvent_STAGE_PLAY(num);
    const Enum_StageBgType type = BackgroundOf(num);
    if (StageBackground* bg = _bgRenderer.get()) bg->SetPicture(stageBgData.GetNormalStageBg(type));
    StageHud::SetShown(_dungeonExpandBg, false);

    // Stages 10, 20, 30 and so on hold a single boss. The return skips the whole normal set-up,
    // including the spawner.
    if (num % 10 == 0) {
        AudioManager::StopBGM(SoundCommon::BGM_DUNGEON);
        AudioManager::StopBGM(SoundCommon::BGM_NORMAL);
        AudioManager::PlayBGM(SoundCommon::BGM_BOSS, false);
        AudioManager::PlayEffect(SoundCommon::SFX_STAGE_START);
        SetNewBossStageData(num);
        return;
    }
    AudioManager::StopBGM(SoundCommon::BGM_DUNGEON);
    AudioManager::StopBGM(SoundCommon::BGM_BOSS);
    AudioManager::PlayBGM(SoundCommon::BGM_NORMAL, true);
    AudioManager::PlayEffect(SoundCommon::SFX_STAGE_START);

    stageMonsters = GameBaseData::Instance().monsterBaseData.GetAppropriateMonsterInfo(type, num);
    _isBoss = false;
    if (CameraMovement* camera = _cameraMovement.get()) camera->SetNormalCamera();
    if (hunter && hunter->_hpGauge) hunter->_hpGauge->SetNormalStagePosition();
    ClearField();
    User().SetStageNum(num);
    // Read back from the record, so the values below follow the number it stored and not the one
    // passed in.
    const int stage = User().StageNum();
    // One more monster for every ten stages, up to the limit: stage 35 gives 3 + 20 = 23.
    _monsterTotalNum = std::min(stage / 10 + 20, stageRelatedData.MaxTotalMonsterOnStage());
    _spawnMonsterNum = _killMonsterNum = 0;
    // Saturating: on the highest stages the products pass the 32-bit limit.
    _monstersPower = SaturatingMath::Mul(stage, stageRelatedData.AdditionalPowerValueMonster());
    _monstersHp = SaturatingMath::Mul(stage, stageRelatedData.AdditionalHpValueMonster());
    _monstersCoin = SaturatingMath::Mul(stage, stageRelatedData.AdditionalCoinValueMonster());
    _spawnPeriod = 1.0f;

    StageHud::SetBar(hud.sliderStage, 0, static_cast<float>(_monsterTotalNum), 0);
    StageHud::SetText(hud.txtStage, engine::text::TextKey("hud.stage", {std::to_string(stage)}));
    StageHud::SetShown(hud.objSliderStage, true);
    StageHud::SetShown(hud.objSliderDungeonStage, false);
    StageHud::SetShown(hud.objSliderBossStage, false);

    if (hunter) {
        hunter->transform().SetLocalPosition(engine::Vector3::zero());
        hunter->ResetDefaultValue();
    }
    // Started last, once the totals and monster values are in place; the first monster comes after
    // one spawn period.
    StartCoroutine(AutoSpawnMonsters(), AutoSpawnMonstersName);
}

// Expects SetNewStageData to have stopped the spawner and chosen background and music. The boss is
// created last because it takes the scaled values set here.
void StageController::SetNewBossStageData(int num) {
    if (CameraMovement* camera = _cameraMovement.get()) camera->SetBossCamera();
    if (hunter && hunter->_hpGauge) hunter->_hpGauge->SetBossStagePosition();
    ClearField();
    User().SetStageNum(num);
    const int stage = User().StageNum();
    _spawnMonsterNum = 0;
    _monsterTotalNum = 1;
    _killMonsterNum = 0;
    _monstersPower = SaturatingMath::Mul(stage, stageRelatedData.AdditionalPowerValueBoss());
    _monstersHp = SaturatingMath::Mul(stage, stageRelatedData.AdditionalHpValueBoss());
    _monstersCoin = SaturatingMath::Mul(stage, stageRelatedData.AdditionalCoinValueBoss());
    _spawnPeriod = 1.0f;
    StageHud::SetBar(hud.sliderStage, 0, 1, 0);
    StageHud::SetText(hud.txtBossStage, engine::text::TextKey("hud.stage", {std::to_string(stage)}));
    StageHud::SetShown(hud.objSliderStage, false);
    StageHud::SetShown(hud.objSliderDungeonStage, false);
    StageHud::SetShown(hud.objSliderBossStage, true);
    if (hunter) {
        hunter->transform().SetLocalPosition(BossStageHeroPosition);
        hunter->ResetDefaultValue();
    }
    CreateBossMonster();
}

// Wakes once per period and creates at most one monster. A field at its limit uses up no count, so
// the round is merely postponed; the routine ends on the wake after the last count.
engine::Routine StageController::AutoSpawnMonsters() {
    for (;;) {
        co_await engine::WaitForSeconds(_spawnPeriod);
        if (_spawnMonsterNum >= _monsterTotalNum) co_return;
        if (hunter && hunter->GetTargetCount() < stageRelatedData.MaxActiveMonsterOnStage()) {
            _spawnMonsterNum += 1;
            CreateMonster();
        }
    }
}

void StageController::CreateMonster() {
    if (!hunter || stageMonsters.empty()) return;
    const MonsterInfo* kind = stageMonsters[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(stageMonsters.size())))];
    Monster* monster = InstantiateMonster(*kind);
    if (monster == nullptr) return;
    // Has to stay after InstantiateMonster, which has already applied the table values; this call
    // brings in the stage's health, power and coins.
    monster->SetDefaultValue(static_cast<float>(_monstersHp), 0, 0, static_cast<float>(_monstersPower), 0, 0,
                             _monstersCoin, true);
    EnlistMonster(*monster);
}

Monster* StageController::InstantiateMonster(const MonsterInfo& kind) {
    Hunter* hero = hunter.get();
    if (hero == nullptr || !characterArea) return nullptr;
    const engine::Prefab* prefab = engine::PrefabRegistry::Find(kind.Template());
    if (prefab == nullptr) {
        engine::Log::Error(fmt::format("StageController: no monster template \"{}\"", kind.Template()));
        return nullptr;
    }
    // Monsters come and go all the time: they come from the pool, and leave for it.
    engine::GameObject* object = engine::fx::ObjectPool::Spawn(*prefab, characterArea.get());
    Monster* monster = object->GetComponent<Monster>();
    if (monster == nullptr) {
        engine::Log::Error(fmt::format("StageController: template \"{}\" holds no monster", kind.Template()));
        engine::Destroy(object);
        return nullptr;
    }
    // A pooled object may have lived before, so its old state is cleared before anything new is
    // set.
    monster->StartAfresh();
    monster->SetBattle(BattleStageRef(*this, *this));
    const float r = engine::Random::Range(0.0f, 8.0f);
    // Favours the side with more room. With the hero at x = 0, r must reach 4 of 8, an even
    // chance; at x = 2 it must reach 6, so the right side comes up one time in four.
    const float x = r >= hero->transform().localPosition().x + 4.0f ? engine::Random::Range(6.0f, 6.5f)
                                                                    : engine::Random::Range(-6.5f, -6.0f);
    const float y = engine::Random::Range(-3.0f, 3.0f);
    object->transform().SetLocalPosition({x, y, 0.0f});
    monster->SetDefaultValue(kind);
    return monster;
}

// Links both ways: the monster attacks the hero, and the hero's target count is what
// AutoSpawnMonsters holds against its limit. A missing gauge template does not keep the monster
// out of the fight.
void StageController::EnlistMonster(Monster& monster) {
    Hunter* hero = hunter.get();
    if (hero == nullptr) return;
    monster.SetTarget(hero);
    hero->AddTarget(&monster);
    if (_hpGaugeMonsterTemplate != nullptr && _hudObject) {
        engine::GameObject* gaugeObject = engine::Instantiate(*_hpGaugeMonsterTemplate, _hudObject.get());
        gaugeObject->transform().SetLocalScale(engine::Vector3::one());
        if (HpGauge* gauge = gaugeObject->GetComponent<HpGauge>())
            gauge->SetTargetObjectValue(&monster, {0.0f, monster._hpGaugeGap, 0.0f}, false);
    }
    _monsterList.emplace_back(&monster);
}

void StageController::CreateBossMonster() {
    Hunter* hero = hunter.get();
    if (hero == nullptr) return;
    const MonsterInfo* info = GameBaseData::Instance().monsterBaseData.GetBossInfo();
    Monster* boss = info != nullptr ? InstantiateBoss(*info, BossPosition) : nullptr;
    if (boss == nullptr) return;
    boss->SetDefaultValue(static_cast<float>(_monstersHp), 0, 0, static_cast<float>(_monstersPower), 0, 0,
                          _monstersCoin, true);
    boss->SetTarget(hero);
    // The callback holds a plain pointer to this controller, which therefore has to outlive the
    // boss's calls.
    boss->SetDamagedCallback([this] { SetBossSliderValue(); });
    hero->AddTarget(boss);
    // Must come after the scaled values are set, because the bar takes its range and text from the
    // boss's _maxHp.
    ShowBossBar(*boss);
    _isBoss = true;
    _monsterList.emplace_back(boss);
}

// Instantiated directly instead of drawn from the pool, unlike ordinary monsters, so there is no
// earlier state to clear.
Monster* StageController::InstantiateBoss(const MonsterInfo& info, engine::Vector3 position) {
    const engine::Prefab* prefab = engine::PrefabRegistry::Find(info.Template());
    if (prefab == nullptr || !characterArea) {
        engine::Log::Error(fmt::format("StageController: no boss template \"{}\"", info.Template()));
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(*prefab, characterArea.get());
    Monster* boss = object->GetComponent<Monster>();
    if (boss == nullptr) {
        engine::Destroy(object);
        return nullptr;
    }
    boss->SetBattle(BattleStageRef(*this, *this));
    object->transform().SetLocalPosition(position);
    boss->SetDefaultValue(info);
    return boss;
}

void StageController::ShowBossBar(Monster& boss) {
    // SetBossSliderValue finds the boss through this reference and does nothing once it is empty.
    _boss = &boss;
    StageHud::SetShown(hud.objSliderBossStage, true);
    StageHud::SetBar(hud.sliderBossStage, 0, boss._maxHp, boss._maxHp);
    StageHud::SetText(hud.txtBossHp, fmt::format("{} / {}", boss._maxHp, boss._maxHp));
}

void StageController::SetBossSliderValue() {
    Monster* boss = _boss.get();
    if (boss == nullptr) return;
    StageHud::TweenBar(hud.sliderBossStage, boss->GetRemainHp(), 0.2f);
    StageHud::SetText(hud.txtBossHp, fmt::format("{}/{}", SaturatingMath::ToInt(boss->GetRemainHp()),
                                                  SaturatingMath::ToInt(boss->_maxHp)));
    if (engine::GameObject* shake = hud.objSliderBossShake.get()) {
        engine::Transform& t = shake->transform();
        // Ends a shake still running, so quick hits do not pile up. The heights are absolute and
        // the last is -48, so the bar settles there wherever the old shake stopped. The three
        // moves last 0.2 s, like the bar's own tween.
        engine::anim::DOKill(t);
        engine::anim::Sequence bounce = engine::anim::Sequence::Create();
        bounce.SetTarget(t);
        bounce.Append(engine::anim::DOLocalMoveY(t, -51.0f, 0.05f));
        bounce.Append(engine::anim::DOLocalMoveY(t, -45.0f, 0.1f));
        bounce.Append(engine::anim::DOLocalMoveY(t, -48.0f, 0.05f));
    }
}

// Stage 1 has nothing before it and is set up again, without a coin offer; losing stage 10 leads
// to 9 and may bring the offer early.
void StageController::SetPrevStage() {
    const int stage = User().StageNum();
    if (stage == 1) {
        SetStage(1);
        return;
    }
    SetStage(stage - 1);
    TrySetCoinAdButton();
}

void StageController::RefreshHeroHpGauge() {
    if (HpGauge* gauge = _hpGauge.get()) gauge->SetMaxHpValue();
}

void StageController::SetRebirth() {
    MyStatisticsInfo::Count(User().myStatisticsInfo.rebirthCount);
    // The new stage is set up only a second later, and the old spawner would keep adding monsters
    // until then.
    StopCoroutine(AutoSpawnMonstersName);
    StatUpgrades::ResetLevels(User());
    SetStage(1, true);
    User().SetCurrentMaxStage(1);
    // Follows the level reset so that the totals no longer rest on the old upgrades; the gauge's
    // maximum is refreshed after it for the same reason.
    User().CheckAndSetTotalAbility();
    if (hunter && hunter->_hpGauge) hunter->_hpGauge->SetMaxHpValue();
}

// Unlike SetRebirth, it counts no rebirth, leaves the highest stage alone and goes through the
// fade. Without a hero only the levels are reset.
void StageController::RespawnStage() {
    StatUpgrades::ResetLevels(User());
    if (!hunter) return;
    if (const HunterInfo* info = GameBaseData::Instance().hunterBaseData.GetHunterInfo(_warriorIdx))
        hunter->SetDefaultValue(*info);
    if (hunter->_hpGauge) hunter->_hpGauge->SetTargetObjectValue(hunter.get(), {0.0f, 1.0f, 0.0f}, true);
    hunter->transform().SetLocalPosition(engine::Vector3::zero());
    SetStage(1);
}


// ---- the player record's notices ----

void StageController::SetAlert(EnumBotTab tab) {
    // The menu is optional: with none attached, this notice and the three after it are dropped.
    if (botMenu != nullptr) botMenu->SetAlert(tab);
}

void StageController::SetMenuData() {
    if (botMenu != nullptr) botMenu->SetMenuData();
}

void StageController::SetRebirthIcon() {
    if (botMenu != nullptr) botMenu->SetRebirthIcon();
}

void StageController::SetRebirthGauge() {
    if (botMenu != nullptr) botMenu->SetRebirthGauge();
}

void StageController::SetData(float totalHp, float totalRecovery, float totalPower, float totalAttackSpeed,
                              float totalCriticalMultiple, float totalCriticalPercent, float totalMoveSpeed) {
    // Totals that arrive before the hero exists are not kept, which is why CreateWarrior asks for
    // them again.
    if (Hunter* hero = hunter.get())
        hero->SetData(totalHp, totalRecovery, totalPower, totalAttackSpeed, totalCriticalMultiple,
                      totalCriticalPercent, totalMoveSpeed);
}
