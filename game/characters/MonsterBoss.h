#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/characters/Monster.h"

namespace engine::anim {
class Bone;
}

/// The boss: walks to the hero, then fights with a slow fire-breath cycle, flashes when hurt, tells the stage
/// after every hit so the boss bar follows, and shrugs off stuns. Like normal monsters it runs at most one
/// cycle: entering `attack` again replaces it and leaving `attack` ends it.
class MonsterBoss final : public Monster {
public:
    /// The boss fights from this close, whatever its reach.
    static constexpr float BossReach = 0.8f;

    engine::Vector3 _originalScale = engine::Vector3::one();
    engine::Vector3 _reverseScale{-1.0f, 1.0f, 1.0f};
    /// The fire-breath effect.
    const engine::Prefab* _fxHit = nullptr;
    /// Holder of the fire-breath effects; hidden when the boss dies.
    engine::Ref<engine::GameObject> _fxField;
    engine::Vector3 damageNumberGap{0.3f, 2.2f, 0.0f};
    engine::Vector3 fxHitGap{-2.0f, 0.3f, 0.0f};
    engine::anim::Bone* _fxBone = nullptr;
    engine::Ref<engine::GameObject> _fxHitObject;
    /// Where on the body hurt effects appear (template data).
    engine::Vector3 _hurtFxPosition{5.0f, 4.0f, 0.0f};

    bool GetDamage(float damage, bool mustKill = false) override;
    void ShowHurtFx(int damage, bool isCritical = false) override;
    void SetDefaultData() override;
    void FixedUpdate() override;

private:
    engine::Routine DoAttack() override;
    engine::Routine DoDie() override;
    engine::Routine TintWhite();
    void PlayAnimationForStatus() override;
};
