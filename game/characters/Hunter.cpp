/*
 * Regenerates the hero's HP and mana each frame, reports the mana to the stage, and works on the
 * list of monsters fighting him. FindCloseTarget picks the current target from that list, and
 * AfterLevelUp empties it by killing what is in it.
 */
#include "game/characters/Hunter.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/player/SaturatingMath.h"

#include <algorithm>

void Hunter::SetData(float hp, float recovery, float power, float attackSpeed, float criticalMultiple,
                     float criticalPercent, float moveSpeed) {
    _maxHp = hp;
    _recovery = recovery;
    _power = power;
    _attackSpeed = attackSpeed;
    _criticalMultiple = criticalMultiple;
    _criticalPercent = criticalPercent;
    _moveSpeed = moveSpeed;
}

void Hunter::AfterLevelUp() {
    _hp = _maxHp;
    _mana = static_cast<float>(_maxMana);
    // Last to first: a kill reports to the stage, which may add to the list meanwhile only at the end.
    for (int i = static_cast<int>(_targetObjects.size()) - 1; i >= 0; --i) {
        // One kill can remove several entries, so the index is checked again against the present
        // size.
        if (i >= static_cast<int>(_targetObjects.size())) continue;
        BaseCharacter* monster = _targetObjects[static_cast<std::size_t>(i)].get();
        if (monster == nullptr) continue;
        monster->ShowHurtFx(SaturatingMath::ToInt(monster->GetRemainHp()), true);
        if (TryKill(monster, _power, true)) {
            auto it = std::find(_targetObjects.begin(), _targetObjects.end(), engine::Ref<BaseCharacter>(monster));
            if (it != _targetObjects.end()) _targetObjects.erase(it);
        }
    }
}

void Hunter::FindCloseTarget() {
    std::erase_if(_targetObjects, [](const engine::Ref<BaseCharacter>& t) { return !t; });
    if (_targetObjects.empty()) return;
    const engine::Vector3 here = transform().localPosition();
    BaseCharacter* best = nullptr;
    // Also the limit of the search: with every monster at 10000 or farther the target becomes
    // null. An empty list returns earlier and leaves the current target as it was.
    float bestDistance = 10000.0f;
    for (const auto& target : _targetObjects) {
        BaseCharacter* monster = target.get();
        if (monster == nullptr) continue;
        const float d = engine::Vector3::Distance(here, monster->transform().localPosition());
        if (d < bestDistance) {
            bestDistance = d;
            best = monster;
        }
    }
    SetTarget(best);
}

void Hunter::Update() {
    const float dt = engine::Time::deltaTime;
    if (_recovery > 0 && _hp > 0) {
        // The sum may pass the maximum for one frame and is cut back on the next: 99.9 of 100 plus
        // 0.6 gives 100.5, then 100. A hero at 0 HP does not regenerate.
        if (_hp < _maxHp)
            _hp += _recovery * dt;
        else
            _hp = _maxHp;
    }
    if (_maxMana != 0) {
        if (_mana < 0) _mana = 0;
        // Mana returns at one point per second, whatever the recovery stat.
        if (_mana < static_cast<float>(_maxMana))
            _mana += dt;
        else if (_mana > static_cast<float>(_maxMana))
            _mana = static_cast<float>(_maxMana);
        if (IBattleStage* stage = Battle()) stage->SetManaGauge(_mana, _maxMana);
    }
}

engine::anim::SkeletonAnimation* Hunter::Animation() const { return _animation.get(); }

void Hunter::SetAnimation(engine::anim::SkeletonAnimation* animation) { _animation = animation; }
