#pragma once

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/characters/BaseCharacter.h"

#include <functional>

namespace engine::anim {
class Animator;
class SkeletonAnimation;
}

/// Everything the hero fights: shows the hurt effect and, on death, reports the kill and its rewards to the
/// stage (materials, then coins, then the kill).
class Monster : public BaseCharacter {
public:
    /// Height of the monster's HP bar above it.
    float _hpGaugeGap = 1.5f;

    void ShowHurtFx(int damage, bool isCritical = false) override;
    void Die() override;
    /// Called after every damage the monster takes (the boss bar follows it).
    void SetDamagedCallback(std::function<void()> callback) { _damagedCallback = std::move(callback); }

    /// Enters a status. A monster runs at most one attack loop: leaving `attack` ends it and entering it
    /// again starts a fresh one. A corpse ignores every later status.
    void SetStatus(EnumStatus status) override;

    /// A monster taken again from the pool fights as a new one: its values, status and target cleared, its
    /// skeleton and knock-back back to how they were made. Nothing to do for one that never started.
    virtual void StartAfresh();

    engine::anim::SkeletonAnimation* Animation() const;
    void SetAnimation(engine::anim::SkeletonAnimation* animation);
    void SetFxHurt(const engine::Prefab* prefab) { _fxHurt = prefab; }
    void SetKnockBackAnimator(engine::anim::Animator* animator);

    /// The attack loop's routine name.
    static constexpr const char* DoAttackName = "DoAttack";

protected:
    virtual engine::Routine DoAttack() = 0;
    virtual engine::Routine DoDie() = 0;
    virtual void PlayAnimationForStatus() = 0;

    engine::Ref<engine::anim::SkeletonAnimation> _animation;
    const engine::Prefab* _fxHurt = nullptr;
    std::function<void()> _damagedCallback;
    /// Plays the knock-back reaction ("KnockBack"); optional.
    engine::Ref<engine::anim::Animator> _knockBackAnimator;
    /// Puts a hurt effect under the monster.
    void SpawnHurtFx(engine::Vector3 localPosition, float scale);
    /// Set when it first took the field (Start).
    bool _hasFought = false;
};
