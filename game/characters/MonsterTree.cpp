/*
 * Drives the normal monster from FixedUpdate, which each physics step picks idle, walk or attack
 * from the hero's position unless a stun holds it. Monster::SetStatus turns those choices into
 * routines: DoAttack hits at an interval, DoDie hands the body back to the pool. The isStun flag,
 * set by DoStun and cleared by KeepStun, is what keeps FixedUpdate from overriding a stun.
 */
#include "game/characters/MonsterTree.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/ObjectPool.h"
#include "game/characters/CharacterAnimation.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"

#include <cmath>

void MonsterTree::SetDefaultData() {
    _hasFought = true;
    isKnockBackAnimatorNotNull = static_cast<bool>(_knockBackAnimator);
    _originalScale = transform().localScale();
    _reverseScale = {-_originalScale.x, _originalScale.y, _originalScale.z};
    SetStatus(EnumStatus::idle);
    PlayAnimationForStatus();  // the first status is already idle: show it
}

void MonsterTree::StartAfresh() {
    // Checked before the base call, which clears _hasFought itself.
    if (!_hasFought) return;
    Monster::StartAfresh();
    // FixedUpdate returns at once while this is set, so a leftover stun would leave the reused
    // monster standing still.
    isStun = false;
}

void MonsterTree::PlayAnimationForStatus() {
    switch (_enumStatus) {
        case EnumStatus::walk: PlayCharacterAnimation(_animation.get(), "move", true); break;
        case EnumStatus::attack: PlayCharacterAnimation(_animation.get(), "attack", true); break;
        case EnumStatus::stun: PlayCharacterAnimation(_animation.get(), "stun", true); break;
        case EnumStatus::die: PlayCharacterAnimation(_animation.get(), "death", false); break;
        default: PlayCharacterAnimation(_animation.get(), "idle", true); break;
    }
}

void MonsterTree::FaceHero(const BaseCharacter& hero) {
    const bool heroOnLeft = transform().localPosition().x > hero.transform().localPosition().x;
    // The scale taken in SetDefaultData counts as facing left; the mirrored one faces right.
    transform().SetLocalScale(heroOnLeft ? _originalScale : _reverseScale);
}

void MonsterTree::FixedUpdate() {
    if (isStun) return;
    BaseCharacter* hero = _targetObject.get();
    if (hero == nullptr) {
        if (_enumStatus != EnumStatus::die) SetStatus(EnumStatus::idle);
        return;
    }
    const engine::Vector3 here = transform().localPosition();
    const engine::Vector3 there = hero->transform().localPosition();
    const float d = engine::Vector3::Distance(here, there);
    // The hero must be near and roughly level. With a reach of 2, a hero 1.5 aside and 0.2 up is
    // attacked (distance about 1.51), but one 0.5 aside and 1.5 up is not: 1.58 is in reach, yet
    // 1.5 is not below 1.
    if (d <= _attackDistance && std::fabs(here.y - there.y) < _attackDistance * 0.5f) {
        SetStatus(EnumStatus::attack);
        return;
    }
    SetStatus(EnumStatus::walk);
    FaceHero(*hero);
    transform().SetLocalPosition(engine::Vector3::MoveTowards(here, there, _moveSpeed * engine::Time::fixedDeltaTime));
}

void MonsterTree::ShowHurtFx(int damage, bool isCritical) {
    Monster::ShowHurtFx(damage, isCritical);
    if (IBattleStage* stage = Battle()) {
        const bool isRight = transform().localScale().x > 0;
        if (isCritical)
            stage->ShowCriticalDamageNumber(transform().position(), damage, isRight);
        else
            stage->ShowDamageNumber(transform().position(), damage, isRight);
    }
    if (isKnockBackAnimatorNotNull)
        if (engine::anim::Animator* animator = _knockBackAnimator.get()) animator->SetBool("KnockBack", true);
}

void MonsterTree::MoveSlide(float xDiff, float yDiff) {
    // Divides by the sum of both parts, so the slide's x and y shares add up to 2: a difference of
    // (3, -1) gives n = 4 and a move of (1.5, -0.5). A zero difference has no direction and
    // returns before the division.
    const float n = std::fabs(xDiff) + std::fabs(yDiff);
    if (n <= 0) return;
    const engine::Vector3 p = transform().localPosition();
    engine::anim::DOLocalMove(transform(), {p.x + xDiff / n * 2.0f, p.y + yDiff / n * 2.0f, 0.0f}, 0.2f);
}

void MonsterTree::DoStun() {
    isStun = true;
    SetStatus(EnumStatus::stun);
    // A new stun restarts the clock: stunned again after 1.0 s, the monster is free at 2.2 s, not
    // at 1.2 s.
    StopCoroutine("KeepStun");
    StartCoroutine(KeepStun(), "KeepStun");
}

engine::Routine MonsterTree::KeepStun() {
    co_await engine::WaitForSeconds(StunSeconds);
    // Only the flag is cleared; the next FixedUpdate chooses the status that replaces stun.
    isStun = false;
}

engine::Routine MonsterTree::DoAttack() {
    if (BaseCharacter* hero = _targetObject.get()) FaceHero(*hero);
    for (;;) {
        // _attackSpeed is the seconds between hits, so a larger value is slower. The wait comes
        // first: at 1.5 the hits land at 1.5 s and 3.0 s, and re-entering attack starts the wait
        // over.
        co_await engine::WaitForSeconds(_attackSpeed);
        BaseCharacter* hero = _targetObject.get();
        if (hero == nullptr) co_return;
        hero->ShowHurtFx(0, false);
        if (TryKill(hero)) {
            // Cleared so that FixedUpdate stays idle instead of attacking the fallen hero again.
            _targetObject = nullptr;
            SetStatus(EnumStatus::idle);
            co_return;
        }
    }
}

engine::Routine MonsterTree::DoDie() {
    AudioManager::PlayEffect(SoundCommon::SFX_MONSTER_DEAD);
    co_await engine::WaitForSeconds(DeathSeconds);
    engine::fx::ObjectPool::Retire(&gameObject());  // destroyed if it was not pooled
}
