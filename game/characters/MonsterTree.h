#pragma once

#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/characters/Monster.h"

/// The normal monster of stages and dungeons: walks to the hero, hits him at a fixed interval, reels when
/// hurt, can be stunned, and removes itself after its death animation.
///
/// It runs at most one attack loop: entering `attack` again replaces the loop and leaving `attack` (walk,
/// stun, death) ends it, so a monster never hits more often than its interval.
class MonsterTree final : public Monster {
public:
    static constexpr float StunSeconds = 1.2f;
    static constexpr float DeathSeconds = 1.5f;

    engine::Vector3 _originalScale = engine::Vector3::one();
    engine::Vector3 _reverseScale{-1.0f, 1.0f, 1.0f};
    bool isKnockBackAnimatorNotNull = false;
    bool isStun = false;

    void SetDefaultData() override;
    void StartAfresh() override;
    void ShowHurtFx(int damage, bool isCritical = false) override;
    void MoveSlide(float xDiff, float yDiff) override;
    void DoStun() override;
    void FixedUpdate() override;

private:
    engine::Routine DoAttack() override;
    engine::Routine DoDie() override;
    engine::Routine KeepStun();
    void FaceHero(const BaseCharacter& hero);
    void PlayAnimationForStatus() override;
};
