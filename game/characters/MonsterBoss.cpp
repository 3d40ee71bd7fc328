/*
 * Runs the boss's fight. FixedUpdate compares the distance to the hero with BossReach and sets
 * walk or attack; entering attack starts the timed fire-breath cycle in DoAttack, and walking away
 * ends it. Damage comes in through GetDamage, which leads to Die at zero HP and then tells the
 * callback. DoDie destroys the object instead of returning it to a pool.
 */
#include "game/characters/MonsterBoss.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterAnimation.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"

bool MonsterBoss::GetDamage(float damage, bool mustKill) {
    // A boss already at zero reports a kill without calling Die again, so the rewards are not paid
    // twice.
    if (_hp <= 0) return true;
    if (mustKill) {
        _hp = 0;
        Die();
    } else {
        _hp -= damage;
        if (_hp <= 0) {
            // Clamped so the callback below never reads negative HP: 30 HP less 50 damage gives
            // -20, stored as 0, and the method returns true.
            _hp = 0;
            Die();
        }
    }
    if (_damagedCallback) _damagedCallback();
    return _hp <= 0;
}

void MonsterBoss::ShowHurtFx(int damage, bool isCritical) {
    SpawnHurtFx(_hurtFxPosition, 3.0f);
    StartCoroutine(TintWhite(), "TintWhite");
    if (IBattleStage* stage = Battle()) {
        const engine::Vector3 at = transform().position() + engine::Vector3{3.5f, 0.0f, 0.0f};
        const bool isRight = transform().localScale().x < 0;
        if (isCritical)
            stage->ShowCriticalDamageNumber(at, damage, isRight);
        else
            stage->ShowDamageNumber(at, damage, isRight);
    }
}

void MonsterBoss::SetDefaultData() {
    _originalScale = transform().localScale();
    _reverseScale = {-_originalScale.x, _originalScale.y, _originalScale.z};
    SetStatus(EnumStatus::idle);
    // SetStatus returns early if the status is already idle and then plays nothing, so the
    // animation is started here.
    PlayAnimationForStatus();
    if (engine::anim::SkeletonAnimation* animation = _animation.get())
        _fxBone = animation->skeleton().FindBone("FX_Bone");
}

void MonsterBoss::PlayAnimationForStatus() {
    switch (_enumStatus) {
        case EnumStatus::die: PlayCharacterAnimation(_animation.get(), "death", false); break;
        case EnumStatus::attack: PlayCharacterAnimation(_animation.get(), "attack", false); break;
        case EnumStatus::walk: PlayCharacterAnimation(_animation.get(), "walk", true); break;
        default: PlayCharacterAnimation(_animation.get(), "idle", true); break;
    }
}

void MonsterBoss::FixedUpdate() {
    BaseCharacter* hero = _targetObject.get();
    if (hero == nullptr) {
        if (_enumStatus != EnumStatus::die) SetStatus(EnumStatus::idle);
        return;
    }
    const engine::Vector3 here = transform().localPosition();
    const engine::Vector3 there = hero->transform().localPosition();
    // Distance alone decides here; unlike MonsterTree there is no separate vertical limit.
    if (engine::Vector3::Distance(here, there) > BossReach) {
        SetStatus(EnumStatus::walk);
        transform().SetLocalPosition(
            engine::Vector3::MoveTowards(here, there, _moveSpeed * engine::Time::fixedDeltaTime));
    } else {
        SetStatus(EnumStatus::attack);
    }
}

// Fire comes 0.8 s after entering attack and the hit 0.5 s later, at 1.3 s. The waits of 2.4, 2.0,
// 0.8 and 0.5 s then put the next hit 5.7 s on, at 7.0 s.
engine::Routine MonsterBoss::DoAttack() {
    bool isKill = false;
    co_await engine::WaitForSeconds(0.8f);
    for (;;) {
        if (_fxHit != nullptr) {
            // Parented to _fxField when there is one, so hiding that holder in DoDie hides the
            // flames too; the position below is relative to the parent.
            engine::GameObject* fx = engine::Instantiate(*_fxHit, _fxField ? &_fxField->transform() : &transform());
            fx->transform().SetLocalScale(engine::Vector3::one());
            fx->transform().SetLocalPosition({2.95f, 3.3f, 0.0f});
            _fxHitObject = fx;
        }
        AudioManager::PlayEffect(SoundCommon::SFX_BOSS_DRAGON_FIRE);
        co_await engine::WaitForSeconds(0.5f);
        // Read again after the wait, since the hero may have gone or been cleared as a target in
        // the meantime.
        BaseCharacter* hero = _targetObject.get();
        if (hero == nullptr) co_return;
        hero->ShowHurtFx(0, false);
        isKill = TryKill(hero);
        if (isKill) {
            _targetObject = nullptr;
            SetStatus(EnumStatus::idle);  // ends this cycle at its next wait
        }
        co_await engine::WaitForSeconds(2.4f);
        PlayCharacterAnimation(_animation.get(), "idle", true);
        co_await engine::WaitForSeconds(2.0f);
        // The attack animation does not loop, so it is replayed for each cycle, 0.8 s ahead of the
        // next fire.
        PlayAnimationForStatus();
        if (isKill) co_return;
        co_await engine::WaitForSeconds(0.8f);
    }
}

engine::Routine MonsterBoss::DoDie() {
    if (engine::GameObject* field = _fxField.get()) field->SetActive(false);
    AudioManager::PlayEffect(SoundCommon::SFX_BOSS_DEAD);
    co_await engine::WaitForSeconds(1.5f);
    engine::Destroy(&gameObject());
}

engine::Routine MonsterBoss::TintWhite() {
    SetCharacterFillPhase(_animation.get(), 0.75f);
    co_await engine::WaitForFixedUpdate();
    SetCharacterFillPhase(_animation.get(), 0.0f);
}
