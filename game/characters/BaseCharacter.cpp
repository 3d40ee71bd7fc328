/*
 * Gives fighters their starting values and settles the blows between them. Stats come from a table
 * row or from plain numbers; TryKill on the attacker then hands its power to GetDamage on the
 * victim, which lowers the HP and calls Die when it runs out. ClearForReuse wipes a pooled
 * character before it is filled again.
 */
#include "game/player/SaturatingMath.h"
#include "game/characters/BaseCharacter.h"

#include "game/model/HunterInfo.h"
#include "game/model/MonsterInfo.h"

void BaseCharacter::SetStatus(EnumStatus status) { _enumStatus = status; }

void BaseCharacter::SetDefaultValue(const HunterInfo& hunterInfo) {
    _maxHp = _hp = hunterInfo.BaseHp();
    _recovery = hunterInfo.BaseRecovery();
    _maxMana = hunterInfo.BaseMana();
    _mana = static_cast<float>(hunterInfo.BaseMana());
    _moveSpeed = hunterInfo.MoveSpeed();
    _power = hunterInfo.BasePower();
    _attackSpeed = hunterInfo.AttackSpeed();
    _criticalPercent = hunterInfo.CriticalPercent();
    _criticalMultiple = hunterInfo.CriticalMultiple();
}

void BaseCharacter::SetDefaultValue(const MonsterInfo& monsterInfo) {
    _maxHp = _hp = monsterInfo.BaseHp();
    _recovery = monsterInfo.BaseRecovery();
    _maxMana = 0;
    _mana = 0;
    _moveSpeed = monsterInfo.MoveSpeed();
    _power = monsterInfo.BasePower();
    _attackSpeed = monsterInfo.AttackSpeed();
    _criticalPercent = 0;
    _criticalMultiple = 0;
    _coinValue = monsterInfo.Coin();
    _materialInfos = monsterInfo.MaterialInfos();
}

void BaseCharacter::SetDefaultValue(float hp, float recovery, float moveSpeed, float power, float attackSpeed,
                                    int maxMana, int coin, bool isAdd) {
    // Current HP grows by the same amount as the maximum, so a wound keeps its size: 60 of 100
    // with 50 added becomes 110 of 150.
    if (isAdd) {
        _maxHp += hp;
        _hp += hp;
        _recovery += recovery;
        _moveSpeed += moveSpeed;
        _power += power;
        _attackSpeed += attackSpeed;
        _coinValue = SaturatingMath::Add(_coinValue, coin);
        _maxMana = SaturatingMath::Add(_maxMana, maxMana);
        _mana += static_cast<float>(maxMana);
        return;
    }
    _maxHp = _hp = hp;
    _recovery = recovery;
    _moveSpeed = moveSpeed;
    _power = power;
    _attackSpeed = attackSpeed;
    _coinValue = coin;
    _maxMana = maxMana;
    _mana = static_cast<float>(maxMana);
}

void BaseCharacter::SetTarget(BaseCharacter* target) { _targetObject = target; }

void BaseCharacter::Die() { SetStatus(EnumStatus::die); }

bool BaseCharacter::TryKill(BaseCharacter* character, float power, bool mustKill) {
    if (character == nullptr) return false;
    // Zero is not negative and stays zero, which lets a caller land a blow that takes no HP.
    if (power < 0) power = _power;
    return character->GetDamage(power, mustKill);
}

bool BaseCharacter::GetDamage(float damage, bool mustKill) {
    if (_hp <= 0) return true;
    if (mustKill) {
        _hp = 0;
        Die();
        return true;
    }
    _hp -= damage;
    if (_hp <= 0) {
        // HP is 0 before Die runs, so another blow arriving from inside Die stops at the first
        // check and cannot kill twice.
        _hp = 0;
        Die();
        return true;
    }
    return false;
}

void BaseCharacter::ClearForReuse() {
    _maxHp = _hp = _recovery = _moveSpeed = _power = _attackSpeed = 0;
    _coinValue = _maxMana = 0;
    _mana = _criticalMultiple = _criticalPercent = 0;
    _hpGauge = nullptr;
    _hpGaugeObject = nullptr;
    _targetObject = nullptr;
    // Assigned directly, since SetStatus is virtual and an override may refuse to go from die to
    // idle.
    _enumStatus = EnumStatus::idle;
    _materialInfos.clear();
    id = 0;
    _battle = {};
}

void BaseCharacter::ResetDefaultValue() {
    _hp = _maxHp;
    _mana = static_cast<float>(_maxMana);
}
