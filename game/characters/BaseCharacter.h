#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/battle/IBattleStage.h"
#include "game/model/EnumStatus.h"
#include "game/model/MaterialDropInfo.h"

#include <vector>

class HpGauge;
class HunterInfo;
class MonsterInfo;

/// The common base of every fighter: combat values, status, current target and what a kill pays. All damage
/// between characters goes through TryKill (attacker) and GetDamage (victim).
class BaseCharacter : public engine::Component {
public:
    /// The reach a template leaves unset.
    static constexpr float DefaultAttackDistance = 1.5f;

    int Id() const { return id; }
    void SetId(int value) { id = value; }

    // Combat values (the stage, the gauges and the menus read them by these names).
    float _maxHp = 0;
    float _hp = 0;
    float _recovery = 0;
    float _moveSpeed = 0;
    float _power = 0;
    /// Hero: attack-speed stat, higher is faster. Monsters: seconds between hits.
    float _attackSpeed = 0;
    float _attackDistance = DefaultAttackDistance;
    int _coinValue = 0;
    int _maxMana = 0;
    float _mana = 0;
    /// Set by the gauge itself when it binds to this character (with its object, which a revival shows).
    engine::Ref<HpGauge> _hpGauge;
    engine::Ref<engine::GameObject> _hpGaugeObject;
    float _criticalMultiple = 0;
    float _criticalPercent = 0;
    /// The current target; absent when empty or destroyed.
    engine::Ref<BaseCharacter> _targetObject;

    /// The battle this character fights in, handed by the stage that makes it; absent outside a battle.
    void SetBattle(BattleStageRef battle) { _battle = battle; }
    IBattleStage* Battle() const { return _battle.get(); }

    virtual void SetStatus(EnumStatus status);
    virtual void SetDefaultData() {}
    virtual void SetDefaultValue(const HunterInfo& hunterInfo);
    virtual void SetDefaultValue(const MonsterInfo& monsterInfo);
    /// With isAdd the values are added to the current ones (stage bonuses on top of the table values).
    virtual void SetDefaultValue(float hp, float recovery, float moveSpeed, float power, float attackSpeed,
                                 int maxMana = 10, int coin = 0, bool isAdd = false);
    virtual void SetTarget(BaseCharacter* target);
    virtual void Die();
    /// A negative power stands for the attacker's own power. True when the victim is dead afterwards;
    /// false for an absent victim.
    virtual bool TryKill(BaseCharacter* character, float power = -1.0f, bool mustKill = false);
    /// True when this character is dead after the call; a dead one takes nothing and dies only once.
    virtual bool GetDamage(float damage, bool mustKill = false);
    virtual void ShowHurtFx(int /*damage*/, bool /*isCritical*/ = false) {}
    virtual void ResetDefaultValue();
    virtual void ApplyNewSkin() {}
    virtual int GetTargetCount() { return 0; }
    virtual void MoveSlide(float /*xDiff*/, float /*yDiff*/) {}
    virtual void DoStun() {}

    int GetCoinValue() const { return _coinValue; }
    const std::vector<MaterialDropInfo>& GetMaterialDropInfo() const { return _materialInfos; }
    float GetRemainHp() const { return _hp; }
    float GetPower() const { return _power; }
    float GetMaxHp() const { return _maxHp; }
    float GetRecovery() const { return _recovery; }
    int GetMaxMana() const { return _maxMana; }
    float GetMana() const { return _mana; }
    float GetSpeed() const { return _moveSpeed; }
    EnumStatus Status() const { return _enumStatus; }

    /// Set-up runs before the first frame or physics step, after the creator filled the values.
    void Start() override { SetDefaultData(); }

protected:
    /// The values, status and target a new character starts with (for one taken again from a pool).
    void ClearForReuse();

    EnumStatus _enumStatus = EnumStatus::idle;
    std::vector<MaterialDropInfo> _materialInfos;

private:
    int id = 0;
    BattleStageRef _battle;
};
