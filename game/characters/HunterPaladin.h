#pragma once

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/characters/Hunter.h"
#include "game/model/Enum_SkillTargetType.h"
#include "game/model/SkillInfo.h"

#include <array>
#include <string_view>

class UserData;

namespace engine {
class Transform;
namespace anim {
class Skeleton;
}
}  // namespace engine

/// The paladin, the one hero: walks to the closest monster, swings one of four attacks timed by his attack
/// speed, dies and is revived by the stage, and wears his sword, shield and aura on his skeleton.
class HunterPaladin final : public Hunter {
public:
    static constexpr std::array<std::string_view, 12> strSwords{
        "Hero_Paladin_Sword_01_01", "Hero_Paladin_Sword_02_01", "Hero_Paladin_Sword_02_02",
        "Hero_Paladin_Sword_03_01", "Hero_Paladin_Sword_03_02", "Hero_Paladin_Sword_03_03",
        "Hero_Paladin_Sword_04_01", "Hero_Paladin_Sword_04_02", "Hero_Paladin_Sword_04_03",
        "Hero_Paladin_Sword_05_01", "Hero_Paladin_Sword_05_02", "Hero_Paladin_Sword_05_03"};
    static constexpr std::array<std::string_view, 12> strShields{
        "Hero_Paladin_Shield_01_01", "Hero_Paladin_Shield_01_02", "Hero_Paladin_Shield_02_01",
        "Hero_Paladin_Shield_02_02", "Hero_Paladin_Shield_03_01", "Hero_Paladin_Shield_03_02",
        "Hero_Paladin_Shield_04_01", "Hero_Paladin_Shield_04_02", "Hero_Paladin_Shield_04_03",
        "Hero_Paladin_Shield_05_01", "Hero_Paladin_Shield_05_02", "Hero_Paladin_Shield_05_03"};
    static constexpr std::array<std::string_view, 10> strEfSwords{
        "ef001", "ef002", "ef003", "ef004", "ef005", "ef001_B", "ef002_B", "ef003_B", "ef004_B", "ef005_B"};
    /// Seconds of the skill animation before the hero is free again.
    static constexpr float SkillAnimationSeconds = 0.8f;
    static constexpr float DeathWaitSeconds = 2.0f;

    engine::Vector3 _originalScale = engine::Vector3::one();
    engine::Vector3 _reverseScale{-1.0f, 1.0f, 1.0f};
    const engine::Prefab* _fxHit = nullptr;
    /// Holder of the aura effect.
    engine::Ref<engine::Transform> _objAura;
    int _attackType = 0;
    /// A swing is under way: movement and engagement wait.
    bool isAttacking = false;
    float _targetAttackDistance = 10.0f;
    /// Set by MoveQuick: the next arrival in reach starts the skill animation instead of an attack.
    bool startSkillTiming = false;
    float skillMoveSpeed = 0.0f;

    void SetStatus(EnumStatus status) override;
    void SetDefaultData() override;
    void SetTarget(BaseCharacter* target) override;
    void Die() override;
    void ShowHurtFx(int damage, bool isCritical = false) override;
    void ResetDefaultValue() override;
    void ApplyNewSkin() override;
    /// The equipment look on any paladin skeleton (the hero's, a menu's preview): the worn sword's and
    /// shield's slots and the sword's glow kept, every other look cleared.
    static void ApplyEquipmentLook(engine::anim::Skeleton& skeleton, const UserData* record);
    int GetTargetCount() override;
    void AddTarget(BaseCharacter* target) override;
    int GetTempSkillMana() override { return 5; }
    void MoveQuick() override;
    /// Starts a run of the skill (damage, strikes, then the condition and buff) and returns at once.
    void TrySkill(const SkillInfo& skillInfo, bool skillAgain) override;
    /// Seconds from a skill's strikes to its buff.
    static constexpr float BuffDelaySeconds = 0.5f;
    void ApplyAura();
    void SetAuraVisible(bool isVisible);

    void FixedUpdate() override;

    static constexpr const char* DoAttackName = "DoAttack";
    static constexpr const char* DoSkillAnimationName = "DoSkillAnimation";

private:
    engine::Routine DoSkill(SkillInfo skillInfo, bool skillAgain);
    /// Whether a Front, Surrounding or All skill strikes the monster.
    bool InSkillReach(const BaseCharacter& monster, Enum_SkillTargetType targetType) const;
    void ApplySkillBuff(const SkillInfo& skillInfo, const std::vector<engine::Ref<BaseCharacter>>& damagedMonsters);
    engine::Routine DoAttack();
    engine::Routine DoSkillAnimation();
    engine::Routine DoDie();
    engine::Routine TintWhite();
    void PlayAnimationForStatus();
    void Face(const BaseCharacter& target);
    /// Whether the monster stands where a swing reaches: in reach, in front, vertically within half the reach.
    bool InSwing(const BaseCharacter& monster) const;
};
