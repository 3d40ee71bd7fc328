// The hero's half of a skill: the damage, the monsters it strikes, and the condition and buff that follow.
#include "game/characters/HunterPaladin.h"

#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "game/model/SkillInfo.h"
#include "game/player/SaturatingMath.h"
#include "game/player/UserData.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace {

/// Reach of a Front skill (in front only) and of a Surrounding skill (both sides); no vertical limit.
constexpr float FrontSkillReach = 4.5f;
constexpr float SurroundingSkillReach = 3.5f;

float PlanarDistance(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector3::Distance({a.x, a.y, 0.0f}, {b.x, b.y, 0.0f});
}

}  // namespace

void HunterPaladin::TrySkill(const SkillInfo& skillInfo, bool skillAgain) {
    // Unnamed: several runs may overlap (a free repeat starts while the first run waits for its buff).
    StartCoroutine(DoSkill(skillInfo, skillAgain));
}

bool HunterPaladin::InSkillReach(const BaseCharacter& monster, Enum_SkillTargetType targetType) const {
    const engine::Vector3 here = transform().localPosition();
    const engine::Vector3 there = monster.transform().localPosition();
    const float distance = PlanarDistance(here, there);
    switch (targetType) {
        case Enum_SkillTargetType::One: return false;  // only the current target, chosen apart
        case Enum_SkillTargetType::Front: {
            const float facing = transform().localScale().x;
            const bool inFront = (facing > 0 && here.x < there.x) || (facing < 0 && here.x > there.x);
            return distance < FrontSkillReach && inFront;
        }
        case Enum_SkillTargetType::Surrounding: return distance < SurroundingSkillReach;
        case Enum_SkillTargetType::All: return true;
    }
    throw std::out_of_range(fmt::format("targetType: {} is not a skill target type", static_cast<int>(targetType)));
}

engine::Routine HunterPaladin::DoSkill(SkillInfo skillInfo, bool skillAgain) {
    IBattleStage* stage = Battle();
    UserData* record = stage != nullptr ? stage->Record() : nullptr;
    const float baseDamage = (record != nullptr ? record->GetSkillDamagePercent(skillInfo.type) : 0.0f) * _power;
    float power = baseDamage;

    // In the coin dungeon a skill pays its damage as coins once, and strikes for nothing.
    const bool coinDungeon = stage != nullptr && stage->IsDungeon() && stage->DungeonType() == DungeonType::COIN;
    if (coinDungeon) {
        BaseCharacter* target = _targetObject.get();
        if (target == nullptr) co_return;
        const int coins = SaturatingMath::ToInt(power);
        stage->EarnNewCoin(target->transform().position());
        stage->AddCoin(coins, Enum_CoinSource::Dungeon);
        stage->AddDungeonRewardCoin(coins);
        power = 0;
    }

    if (skillInfo.conditionType == Enum_SkillConditionType::Probability &&
        skillInfo.buffType == Enum_SkillBuffType::AddSkillPowerPercent) {
        if (engine::Random::Range(0, 100) < skillInfo.conditionValue)
            power += power * static_cast<float>(skillInfo.buffValue) / 100.0f;
    }

    bool tempAnyKill = false;
    std::vector<engine::Ref<BaseCharacter>> damagedMonsters;
    const auto strike = [&](const engine::Ref<BaseCharacter>& monster) {
        // The number shown is the plain skill damage, always styled as critical.
        monster->ShowHurtFx(SaturatingMath::ToInt(baseDamage), true);
        // The coin dungeon's boss has no HP to lose: a strike would read as a kill and drop it as a target.
        if (coinDungeon) {
            damagedMonsters.push_back(monster);
            return;
        }
        if (TryKill(monster.get(), power)) {
            auto it = std::find(_targetObjects.begin(), _targetObjects.end(), monster);
            if (it != _targetObjects.end()) _targetObjects.erase(it);
            tempAnyKill = true;
        } else {
            damagedMonsters.push_back(monster);
        }
    };

    if (skillInfo.targetType == Enum_SkillTargetType::One) {
        if (_targetObject) strike(engine::Ref<BaseCharacter>(_targetObject));
    } else {
        // Last to first over the list as it stood: a kill (or a level-up it causes) changes the list.
        const std::vector<engine::Ref<BaseCharacter>> examined = _targetObjects;
        for (auto it = examined.rbegin(); it != examined.rend(); ++it)
            if (*it && InSkillReach(**it, skillInfo.targetType)) strike(*it);
    }

    co_await engine::WaitForSeconds(BuffDelaySeconds);

    // A free repeat applies no condition or buff, so it never repeats again.
    if (!skillAgain) {
        bool apply = false;
        if (skillInfo.conditionType == Enum_SkillConditionType::AfterKill && tempAnyKill) {
            apply = true;
        } else if (skillInfo.conditionType == Enum_SkillConditionType::Probability) {
            apply = engine::Random::Range(0, 100) < skillInfo.conditionValue;
        }
        if (apply) ApplySkillBuff(skillInfo, damagedMonsters);
    }

    SetStatus(EnumStatus::walk);
    FindCloseTarget();
}

void HunterPaladin::ApplySkillBuff(const SkillInfo& skillInfo, const std::vector<engine::Ref<BaseCharacter>>& damagedMonsters) {
    const bool afterKill = skillInfo.conditionType == Enum_SkillConditionType::AfterKill;
    switch (skillInfo.buffType) {
        case Enum_SkillBuffType::None: return;
        case Enum_SkillBuffType::OneMoreSkill: {
            IBattleStage* stage = Battle();
            if (stage != nullptr && stage->Record() != nullptr)
                stage->ClickSkill2(stage->Record()->GetMySkill(skillInfo.type), false, true);
            return;
        }
        case Enum_SkillBuffType::HpRecoverPercent:
            // A hero lying dead is not healed back; the stage revives him.
            if (_hp > 0) _hp = std::min(_maxHp, _hp + _maxHp * static_cast<float>(skillInfo.buffValue) / 100.0f);
            return;
        case Enum_SkillBuffType::StunSeconds:
            // Only on a probability hit; a kill stuns nobody. Each monster's own stun lasts its fixed time.
            if (afterKill) return;
            for (const engine::Ref<BaseCharacter>& monster : damagedMonsters)
                if (monster && monster->GetRemainHp() > 0) monster->DoStun();
            return;
        case Enum_SkillBuffType::ManaRecoverAmount:
            _mana = std::min(static_cast<float>(_maxMana), _mana + static_cast<float>(skillInfo.buffValue));
            return;
        case Enum_SkillBuffType::AddSkillPowerPercent:
            if (!afterKill) return;  // already added to the strikes
            break;
    }
    throw std::out_of_range(fmt::format("buffType: {} does not follow a kill", static_cast<int>(skillInfo.buffType)));
}
