/*
 * Runs the paladin as a state machine. FixedUpdate walks him to his target and asks SetStatus for
 * an attack or a skill; SetStatus decides whether the change is allowed and starts the coroutine
 * that carries it out. DoAttack times the swing, deals the damage and hands control back through
 * isAttacking, while DoDie waits and then tells the stage what the death leads to. The remaining
 * code dresses the skeleton and the aura from the player record.
 */
#include "game/characters/HunterPaladin.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterAnimation.h"
#include "game/model/GameBaseData.h"
#include "game/player/SaturatingMath.h"
#include "game/player/UserData.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
UserData* Record(const BaseCharacter& hero) {
    IBattleStage* stage = hero.Battle();
    return stage != nullptr ? stage->Record() : nullptr;
}

// Returns a reference, so the fallback has to be a static string that outlives the call. Id 0,
// which DoAttack passes when there is no record, falls in no range and gets the fallback.
const std::string& HitSoundForSword(int swordId) {
    static const std::string none;
    if (swordId == 1) return SoundCommon::SFX_HERO_ATTACK_NORMAL;
    if (swordId >= 2 && swordId <= 3) return SoundCommon::SFX_HERO_ATTACK_RARE;
    if (swordId >= 4 && swordId <= 6) return SoundCommon::SFX_HERO_ATTACK_EPIC;
    if (swordId >= 7 && swordId <= 9) return SoundCommon::SFX_HERO_ATTACK_UNIQUE;
    if (swordId >= 10 && swordId <= 12) return SoundCommon::SFX_HERO_ATTACK_LEGEND;
    return none;  // no sound is assigned; the swing goes on
}
}  // namespace

void HunterPaladin::SetDefaultData() {
    // Face switches between these two scales, so the original must be read before he is first
    // turned.
    _originalScale = transform().localScale();
    _reverseScale = {-_originalScale.x, _originalScale.y, _originalScale.z};
    SetStatus(EnumStatus::idle);
    ApplyNewSkin();
    ApplyAura();
}

// Death and the skill lock the status: die is left only through afterDie, skill only through
// afterSkill or die. Those two exits are never stored but become idle, and the second equality
// check then drops the change if he is idle already.
void HunterPaladin::SetStatus(EnumStatus status) {
    if (status == _enumStatus) return;
    if (_enumStatus == EnumStatus::die && status != EnumStatus::afterDie) return;
    if (_enumStatus == EnumStatus::skill && status != EnumStatus::afterSkill && status != EnumStatus::die) return;
    if (status == EnumStatus::afterSkill || status == EnumStatus::afterDie) status = EnumStatus::idle;
    if (status == _enumStatus) return;
    _enumStatus = status;
    switch (status) {
        case EnumStatus::idle:
            FindCloseTarget();
            PlayAnimationForStatus();
            break;
        case EnumStatus::attack:
            // Any earlier swing is stopped so that two never run side by side. The animation is
            // left to DoAttack, which turns him to the target first.
            StopCoroutine(DoAttackName);
            StartCoroutine(DoAttack(), DoAttackName);
            break;
        case EnumStatus::die:
            // A swing or skill still waiting would otherwise wake up after the death and deal
            // damage or change the status.
            StopCoroutine(DoAttackName);
            StopCoroutine(DoSkillAnimationName);
            _targetObject = nullptr;
            StartCoroutine(DoDie(), "DoDie");
            PlayAnimationForStatus();
            break;
        case EnumStatus::skill:
            StopCoroutine(DoAttackName);
            StartCoroutine(DoSkillAnimation(), DoSkillAnimationName);
            PlayAnimationForStatus();
            break;
        default:
            PlayAnimationForStatus();
            break;
    }
}

void HunterPaladin::PlayAnimationForStatus() {
    engine::anim::SkeletonAnimation* animation = _animation.get();
    switch (_enumStatus) {
        case EnumStatus::die: PlayCharacterAnimation(animation, "death", false, 1.0f); break;
        case EnumStatus::skill: PlayCharacterAnimation(animation, "skill", false, 2.0f); break;
        case EnumStatus::attack: {
            static constexpr std::string_view names[] = {"attack", "attack2", "attack3", "attack4"};
            // Speeds up the playback by the inverse of the factor DoAttack puts on its waits: with
            // a reference of 1 and a stat of 2 the animation runs twice as fast and the waits are
            // halved, so the blow stays in step with the picture.
            const float scale = _defaultAttackSpeed > 0 ? _attackSpeed / _defaultAttackSpeed : 1.0f;
            PlayCharacterAnimation(animation, names[std::clamp(_attackType, 0, 3)], true, scale);
            break;
        }
        case EnumStatus::walk: PlayCharacterAnimation(animation, "move", true, 2.0f); break;
        default: PlayCharacterAnimation(animation, "idle", true, 2.0f); break;
    }
}

void HunterPaladin::SetTarget(BaseCharacter* target) {
    _targetObject = target;
    if (target != nullptr) {
        // The reach belongs to the monster, so each new target changes how near he must come.
        // Without a target the last reach is kept.
        _attackDistance = target->_attackDistance;
        _targetAttackDistance = target->_attackDistance;
    }
}

void HunterPaladin::AddTarget(BaseCharacter* target) {
    _targetObjects.emplace_back(target);
    // Searched only when he has no live target, so a newcomer never pulls him away from the
    // present one. The newcomer is already in the list and can be chosen.
    if (!_targetObject) FindCloseTarget();
}

int HunterPaladin::GetTargetCount() {
    // A monster leaves the list when the hero's killing blow lands; one that vanished otherwise goes too.
    std::erase_if(_targetObjects, [](const engine::Ref<BaseCharacter>& t) { return !t; });
    return static_cast<int>(_targetObjects.size());
}

// Ten times the distance per second closes any gap in about a tenth of a second: 6 units away
// gives a speed of 60. The flag makes FixedUpdate use this speed and choose the skill instead of
// an attack on arrival.
void HunterPaladin::MoveQuick() {
    if (BaseCharacter* target = _targetObject.get())
        skillMoveSpeed =
            engine::Vector3::Distance(transform().localPosition(), target->transform().localPosition()) * 10.0f;
    else
        skillMoveSpeed = _moveSpeed;
    startSkillTiming = true;
}

void HunterPaladin::Die() {
    // SetStatus stops DoAttack before it can reach its last line, which clears this flag. Left
    // set, it would keep FixedUpdate from doing anything after a revival.
    isAttacking = false;
    SetStatus(EnumStatus::die);
}

void HunterPaladin::ShowHurtFx(int, bool) {
    StartCoroutine(TintWhite(), "TintWhite");
    AudioManager::PlayEffect(SoundCommon::SFX_HERO_GET_HIT);
}

void HunterPaladin::ResetDefaultValue() {
    BaseCharacter::ResetDefaultValue();
    // The list has to be empty before the status changes, because entering idle calls
    // FindCloseTarget, which would pick a monster of the previous fight.
    _targetObjects.clear();
    _targetObject = nullptr;
    if (engine::GameObject* gauge = _hpGaugeObject.get()) gauge->SetActive(true);
    SetAuraVisible(true);
    SetStatus(EnumStatus::afterDie);
}

void HunterPaladin::Face(const BaseCharacter& target) {
    const bool right = transform().localPosition().x <= target.transform().localPosition().x;
    transform().SetLocalScale(right ? _originalScale : _reverseScale);
}

// Tells whether a blow reaches this monster: nearer than the reach, on the side he faces, and less
// than half the reach above or below. With a reach of 1.5, a monster 1.2 ahead and 0.6 up is hit,
// while one 0.9 ahead and 0.8 up is missed although it is nearer. One at exactly his own x is on
// neither side and is missed.
bool HunterPaladin::InSwing(const BaseCharacter& monster) const {
    const engine::Vector3 here = transform().localPosition();
    const engine::Vector3 there = monster.transform().localPosition();
    if (engine::Vector3::Distance(here, there) >= _attackDistance) return false;
    const float facing = transform().localScale().x;
    const bool inFront = (facing > 0 && here.x < there.x) || (facing < 0 && here.x > there.x);
    return inFront && std::fabs(here.y - there.y) < _attackDistance * 0.5f;
}

void HunterPaladin::FixedUpdate() {
    if (isAttacking) return;
    // A dead hero keeps his place until he is revived.
    if (_enumStatus == EnumStatus::die) return;
    BaseCharacter* target = _targetObject.get();
    if (target == nullptr) {
        SetStatus(EnumStatus::idle);
        return;
    }
    engine::Vector3 here = transform().localPosition();
    const engine::Vector3 there = target->transform().localPosition();
    const float d = engine::Vector3::Distance(here, there);
    if (d <= _attackDistance) {
        if (_enumStatus == EnumStatus::attack) return;
        const int r = engine::Random::Range(0, 4);
        // In reach but too far above or below, he falls through to the walk and closes in further.
        if (std::fabs(here.y - there.y) < _attackDistance * 0.5f) {
            if (startSkillTiming) {
                startSkillTiming = false;
                SetStatus(EnumStatus::skill);
            } else {
                _attackType = r;
                SetStatus(EnumStatus::attack);
            }
            return;
        }
    }
    SetStatus(EnumStatus::walk);
    Face(*target);
    const float speed = startSkillTiming ? skillMoveSpeed : _moveSpeed;
    const float step = speed * engine::Time::fixedDeltaTime;
    // The step that would put him on the target's own spot is not taken.
    if (d > step) transform().SetLocalPosition(engine::Vector3::MoveTowards(here, there, step));
}

// One swing in two waits, with the blow landing between them. For a reference speed of 1 and an
// equal stat, type 0 waits 0.7 and 0.3 seconds, type 1 waits 0.6 and 0.5, and the others 0.8 and
// 0.2; a stat of 2 halves them all.
engine::Routine HunterPaladin::DoAttack() {
    isAttacking = true;
    if (BaseCharacter* target = _targetObject.get()) Face(*target);
    bool isKill = false;
    PlayAnimationForStatus();
    AudioManager::PlayEffect(SoundCommon::SFX_HERO_ATTACK_SWING);

    const float D = _defaultAttackSpeed;
    // A zero or negative stat would stretch the swing without end; it plays at the reference speed then.
    const float k = _attackSpeed > 0 ? D / _attackSpeed : 1.0f;
    float windUp = (D - 0.3f) * k;
    float gap = 0.3f * k;
    if (_attackType == 1) {
        windUp = (D + 0.1f - 0.5f) * k;
        gap = 0.5f * k;
    } else if (_attackType >= 2) {
        windUp = (D - 0.2f) * k;
        gap = 0.2f * k;
    }
    co_await engine::WaitForSeconds(windUp);

    UserData* record = Record(*this);
    const std::string& hitSound = HitSoundForSword(record != nullptr ? record->GetCurrentWeaponId() : 0);
    if (!hitSound.empty()) AudioManager::PlayEffect(hitSound);
    const int roll = engine::Random::Range(0, 100);
    // A percent of 25 makes rolls 0 to 24 critical, and 0 makes none. The multiple comes on top of
    // the normal blow: power 100 with a multiple of 1.5 deals 250.
    const bool critical = _criticalPercent > static_cast<float>(roll);
    const float damage = critical ? _power * (_criticalMultiple + 1.0f) : _power;
    IBattleStage* stage = Battle();
    const bool coinDungeon = stage != nullptr && stage->IsDungeon() && stage->DungeonType() == DungeonType::COIN;
    const bool skillDungeon = stage != nullptr && stage->IsDungeon() && stage->DungeonType() == DungeonType::SKILL;

    // If the target vanished during the wind-up while he is still attacking, the swing hits
    // nobody, not even other monsters in reach.
    if (_targetObject || _enumStatus != EnumStatus::attack) {
        // A kill can change the live list through the stage, which would break a loop over it. The
        // copy holds Refs, so a monster destroyed by an earlier blow of this swing reads as null.
        const std::vector<engine::Ref<BaseCharacter>> examined = _targetObjects;
        for (const auto& ref : examined) {
            BaseCharacter* monster = ref.get();
            if (monster == nullptr || !InSwing(*monster)) continue;
            monster->ShowHurtFx(SaturatingMath::ToInt(damage), critical);
            if (coinDungeon) {
                // Zero power takes no HP, so a living monster here survives every blow and stays
                // in the list.
                TryKill(monster, 0);
                continue;
            }
            // Counted before the blow lands: the last boss's death ends the run and pays it at once.
            const float hp = monster->GetRemainHp();
            // The same limit as in GetDamage, where 40 HP against 40 damage is a death. The test
            // for HP above 0 keeps a boss that is already dead from being counted again.
            if (skillDungeon && hp > 0 && hp <= damage) stage->KillSkillDungeonBoss();
            if (TryKill(monster, damage)) {
                isKill = true;
                auto it = std::find(_targetObjects.begin(), _targetObjects.end(), ref);
                if (it != _targetObjects.end()) _targetObjects.erase(it);
            }
        }
    }
    co_await engine::WaitForSeconds(gap);

    if (coinDungeon && stage != nullptr) {
        // Paid once per swing for the current target, however many monsters were hit, with the
        // damage as the number of coins.
        if (BaseCharacter* target = _targetObject.get()) {
            const int coins = SaturatingMath::ToInt(damage);
            stage->EarnNewCoin(target->transform().position());
            stage->AddCoin(coins, Enum_CoinSource::Dungeon);
            stage->AddDungeonRewardCoin(coins);
        }
    }
    // FindCloseTarget leaves the target alone when the list is empty, so after the last kill the
    // dead monster would remain the target.
    if (isKill) _targetObject = nullptr;
    FindCloseTarget();
    // SetStatus ignores a change to the present status, so he must leave attack before the next
    // swing can start.
    SetStatus(EnumStatus::walk);
    isAttacking = false;
}

engine::Routine HunterPaladin::DoSkillAnimation() {
    co_await engine::WaitForSeconds(SkillAnimationSeconds);
    // Nothing but this or death releases him from the skill status; he then turns idle and looks
    // for the closest target.
    SetStatus(EnumStatus::afterSkill);
}

engine::Routine HunterPaladin::DoDie() {
    if (UserData* user = Record(*this)) MyStatisticsInfo::Count(user->myStatisticsInfo.deathCount);
    SetAuraVisible(false);
    AudioManager::PlayEffect(SoundCommon::SFX_HERO_DEAD);
    // What the death costs is decided by where it happened: a run that ends meanwhile must not turn it into
    // a lost stage.
    IBattleStage* atDeath = Battle();
    const bool inRun = atDeath != nullptr && atDeath->InDungeonRun();
    co_await engine::WaitForSeconds(DeathWaitSeconds);
    // Asked for again because the stage may have been destroyed during the wait.
    IBattleStage* stage = Battle();
    if (stage == nullptr) co_return;
    if (inRun) {
        stage->ReturnToStage();  // nothing when the run is already over
        co_return;
    }
    // A run began while he lay there and revived him: no stage is set up over it.
    if (stage->IsDungeon()) co_return;
    stage->SetPrevStage();
}

engine::Routine HunterPaladin::TintWhite() {
    SetCharacterFillPhase(_animation.get(), 0.75f);
    co_await engine::WaitForFixedUpdate();
    // The skeleton is read anew after the wait, as it may be gone by then.
    SetCharacterFillPhase(_animation.get(), 0.0f);
}

void HunterPaladin::ApplyNewSkin() {
    engine::anim::SkeletonAnimation* animation = _animation.get();
    if (animation == nullptr) return;
    ApplyEquipmentLook(animation->skeleton(), Record(*this));
}

// Slots are only ever cleared here, never filled. The reset to the setup pose comes first to bring
// back what an earlier look removed; without it a newly chosen sword could stay invisible.
void HunterPaladin::ApplyEquipmentLook(engine::anim::Skeleton& skeleton, const UserData* record) {
    skeleton.SetSlotsToSetupPose();
    const GameBaseData& data = GameBaseData::Instance();
    // An empty `keep` matches no named slot and so clears them all.
    auto keepOnly = [&skeleton](auto& names, std::string_view keep) {
        for (std::string_view name : names)
            if (name != keep && name != std::string_view{}) skeleton.SetAttachment(name, {});
    };
    const MyEquipInfo* sword = record != nullptr ? record->GetActiveEquipInfo(0) : nullptr;
    const EquipInfo* swordInfo = sword != nullptr && sword->id != -1
                                     ? data.equipBaseData.GetEquipInfo(Enum_EquipType::Sword, sword->id)
                                     : nullptr;
    // Index 25 is read below, so the name needs at least 26 characters.
    if (swordInfo == nullptr || swordInfo->img.size() <= 25) {
        keepOnly(strSwords, {});
        keepOnly(strEfSwords, {});
    } else {
        const std::string slot = swordInfo->img.substr(5);
        keepOnly(strSwords, slot);
        // The character at index 25 picks the glow: a '3' keeps "ef003" and "ef003_B" and clears
        // the others.
        const std::string glow = std::string("ef00") + swordInfo->img[25];
        const std::string glowBack = glow + "_B";
        for (std::string_view name : strEfSwords)
            if (name != glow && name != glowBack) skeleton.SetAttachment(name, {});
    }
    const MyEquipInfo* shield = record != nullptr ? record->GetActiveEquipInfo(1) : nullptr;
    const EquipInfo* shieldInfo = shield != nullptr && shield->id != -1
                                      ? data.equipBaseData.GetEquipInfo(Enum_EquipType::Shield, shield->id)
                                      : nullptr;
    if (shieldInfo == nullptr || shieldInfo->img.size() <= 5)
        keepOnly(strShields, {});
    else
        keepOnly(strShields, std::string_view(shieldInfo->img).substr(5));
}

void HunterPaladin::ApplyAura() {
    engine::Transform* holder = _objAura.get();
    if (holder == nullptr) return;
    // Runs before the lookups, so a missing record, an unknown aura or an unregistered template
    // leaves him with no aura rather than the old one. Going from last to first keeps the
    // remaining indexes valid as children go.
    for (int i = holder->childCount() - 1; i >= 0; --i) engine::Destroy(&holder->GetChild(i)->gameObject());
    UserData* record = Record(*this);
    if (record == nullptr) return;
    const AuraInfo* aura = GameBaseData::Instance().auraBaseData.GetAura(record->activeMyAuraInfo.id);
    if (aura == nullptr) return;
    const engine::Prefab* prefab = engine::PrefabRegistry::Find(aura->fxTemplate);
    if (prefab == nullptr) return;
    engine::GameObject* fx = engine::Instantiate(*prefab, holder);
    fx->transform().SetLocalPosition(engine::Vector3::zero());
    fx->transform().SetLocalScale(engine::Vector3::one());
}

// Hides the aura without destroying it, so that ResetDefaultValue can show the same one again
// after DoDie has put it out.
void HunterPaladin::SetAuraVisible(bool isVisible) {
    engine::Transform* holder = _objAura.get();
    if (holder == nullptr) return;
    for (int i = 0; i < holder->childCount(); ++i) holder->GetChild(i)->gameObject().SetActive(isVisible);
}
