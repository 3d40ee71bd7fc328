#pragma once

#include "engine/core/Ref.h"
#include "game/characters/BaseCharacter.h"

#include <vector>

struct SkillInfo;

namespace engine::anim {
class SkeletonAnimation;
}

/// What every hero has: the list of monsters fighting him, HP and mana regeneration, and the entry points of
/// the stage controller (totals, level-up, skills).
class Hunter : public BaseCharacter {
public:
    /// The attack speed the hero's animations are timed for (set on the template).
    float _defaultAttackSpeed = 1.0f;
    /// Every monster currently fighting the hero, in order of arrival.
    std::vector<engine::Ref<BaseCharacter>> _targetObjects;

    /// The player's totals; sets the maximum HP, not the current HP.
    void SetData(float hp, float recovery, float power, float attackSpeed, float criticalMultiple,
                 float criticalPercent, float moveSpeed);
    /// Full HP and mana, and every monster fighting the hero dies.
    void AfterLevelUp();
    virtual void AddTarget(BaseCharacter* /*target*/) {}
    virtual void TrySkill(const SkillInfo& /*skillInfo*/, bool /*skillAgain*/) {}
    virtual int GetTempSkillMana() { return 0; }
    virtual void MoveQuick() {}
    /// The closest target of the list becomes the current one; the first of equally close ones wins.
    void FindCloseTarget();

    void Update() override;

    engine::anim::SkeletonAnimation* Animation() const;
    void SetAnimation(engine::anim::SkeletonAnimation* animation);

protected:
    engine::Ref<engine::anim::SkeletonAnimation> _animation;
};
