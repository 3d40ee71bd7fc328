/*
 * Holds what the monsters share: the hurt effect, the rewards paid at death, the reset for reuse
 * and the change of status. SetStatus is the hub: it starts and stops the attack loop by name and
 * starts DoDie, while the subclasses supply those routines and the animation for each status.
 */
#include "game/characters/Monster.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ObjectPool.h"

void Monster::ShowHurtFx(int, bool) { SpawnHurtFx(engine::Vector3::zero(), 2.0f); }

void Monster::SpawnHurtFx(engine::Vector3 localPosition, float scale) {
    if (_fxHurt == nullptr) return;
    // A hurt effect per hit: taken from the pool, which its stop action returns it to.
    engine::GameObject* fx = engine::fx::ObjectPool::Spawn(*_fxHurt, &transform(), localPosition);
    fx->transform().SetLocalScale({scale, scale, scale});
}

void Monster::StartAfresh() {
    // Clearing the flag makes a second call do nothing until the monster has taken the field
    // again.
    if (!_hasFought) return;
    _hasFought = false;
    ClearForReuse();
    _damagedCallback = nullptr;
    if (engine::anim::SkeletonAnimation* animation = _animation.get()) animation->Restart();
    if (engine::anim::Animator* animator = _knockBackAnimator.get()) animator->Rebind();
}

void Monster::Die() {
    BaseCharacter::Die();
    IBattleStage* stage = Battle();
    if (stage == nullptr) return;
    const engine::Vector3 position = transform().position();
    stage->EarnNewMaterial(position, _materialInfos);
    stage->EarnNewCoin(position);
    stage->AddKillCount(_coinValue, 1);
}

void Monster::SetKnockBackAnimator(engine::anim::Animator* animator) { _knockBackAnimator = animator; }

engine::anim::SkeletonAnimation* Monster::Animation() const { return _animation.get(); }

void Monster::SetAnimation(engine::anim::SkeletonAnimation* animation) { _animation = animation; }

void Monster::SetStatus(EnumStatus status) {
    // FixedUpdate asks for the same status step after step, so a repeat must not restart the
    // attack loop or the animation.
    if (status == _enumStatus) return;
    if (_enumStatus == EnumStatus::die) return;  // a corpse stays a corpse until it is removed
    if (_enumStatus == EnumStatus::attack) StopCoroutine(DoAttackName);  // leaving attack ends the loop
    _enumStatus = status;
    if (status == EnumStatus::die) {
        // Without a target a corpse neither walks nor strikes in the subclasses' FixedUpdate.
        _targetObject = nullptr;
        StartCoroutine(DoDie(), "DoDie");
    } else if (status == EnumStatus::attack) {
        StartCoroutine(DoAttack(), DoAttackName);
    }
    // Comes after _enumStatus is set, because the subclasses pick the animation from it.
    PlayAnimationForStatus();
}
