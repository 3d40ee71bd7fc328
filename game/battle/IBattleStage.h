#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/model/DungeonType.h"
#include "game/model/Enum_CoinSource.h"
#include "game/model/MaterialDropInfo.h"

#include <vector>

struct MySkillInfo;
class UserData;

/// What the characters ask of the battle they fight in: the player record, the kind of run, the pay for
/// kills and blows, the numbers over a hit, the mana gauge, and what a hero's death sets going. The stage
/// controller implements it and hands it to each character it makes (BattleStageRef).
class IBattleStage {
public:
    virtual ~IBattleStage() = default;

    /// The player record of this battle; nullptr when there is none.
    virtual UserData* Record() const = 0;
    virtual bool IsDungeon() const = 0;
    virtual ::DungeonType DungeonType() const = 0;
    /// A run is on, or has just ended and its field is still in play: a death now ends it.
    virtual bool InDungeonRun() const = 0;

    virtual void AddKillCount(int coin, int xp) = 0;
    virtual void AddCoin(int coin, Enum_CoinSource source) = 0;
    /// Coins a dungeon run pays out at its end.
    virtual void AddDungeonRewardCoin(int coin) = 0;
    virtual void EarnNewCoin(engine::Vector3 pos) = 0;
    virtual void EarnNewMaterial(engine::Vector3 pos, const std::vector<MaterialDropInfo>& materialDropInfo) = 0;
    virtual void KillSkillDungeonBoss() = 0;

    virtual void ShowDamageNumber(engine::Vector3 pos, int damage, bool isRight) = 0;
    virtual void ShowCriticalDamageNumber(engine::Vector3 pos, int damage, bool isRight) = 0;
    virtual void SetManaGauge(float mana, int maxMana) = 0;
    virtual bool ClickSkill2(const MySkillInfo* mySkillInfo, bool useButton, bool skillAgain) = 0;

    /// The hero died in a run: back to the stored stage (nothing when the run is already over).
    virtual void ReturnToStage() = 0;
    /// The hero died outside a run: one stage back.
    virtual void SetPrevStage() = 0;
};

/// A character's handle on its battle: reads as absent once the stage's object is destroyed, like a Ref.
class BattleStageRef {
public:
    BattleStageRef() = default;
    BattleStageRef(engine::Component& owner, IBattleStage& stage) : _owner(&owner), _stage(&stage) {}

    IBattleStage* get() const { return _owner ? _stage : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    engine::Ref<engine::Component> _owner;
    IBattleStage* _stage = nullptr;
};
