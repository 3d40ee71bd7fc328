#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/model/DungeonType.h"
#include "game/model/Enum_CoinSource.h"
#include "game/model/Enum_SkillType.h"
#include "game/model/MyMaterialInfo.h"

#include <vector>

class Hunter;
struct MySkillInfo;

/// What the bottom menu's tabs and cells and the battle screen's buttons ask of the battle: the hero they
/// show and refresh, the coin counter and the coin bonus, the dungeon runs and what a run paid, the rebirth,
/// and the skill deck. The stage controller implements it; the scene builder hands it to the bottom menu
/// once the battlefield is made (StageServicesRef), and the tabs reach it through the menu they are built in.
class IStageServices {
public:
    virtual ~IStageServices() = default;

    // ---- the hero ----
    /// The hero fighting now; nullptr between heroes.
    virtual Hunter* Hero() const = 0;
    /// The hero's id in the heroes table.
    virtual int GetHeroIdx() const = 0;
    /// The hero's HP gauge follows a new maximum.
    virtual void RefreshHeroHpGauge() = 0;

    // ---- coins ----
    virtual void SetCoinUI() = 0;
    virtual void AddCoin(int coin, Enum_CoinSource source) = 0;
    /// A coin flies from `pos` into the top bar's counter.
    virtual void EarnNewCoin(engine::Vector3 pos) = 0;
    /// Offers the coin bonus when it is not already on offer or running.
    virtual void TrySetCoinAdButton() = 0;
    virtual void ClickCoinAd() = 0;
    virtual void ClickAutoSkillAd() = 0;

    // ---- dungeon runs ----
    virtual bool IsDungeon() const = 0;
    virtual ::DungeonType DungeonType() const = 0;
    virtual bool CanEnterDungeon() const = 0;
    virtual void EnterDungeon(::DungeonType type, bool byAdvert) = 0;
    virtual void LeaveDungeon() = 0;
    /// What the last run paid, as its reward panel shows it.
    virtual int DungeonRewardCoin() const = 0;
    virtual const std::vector<MyMaterialInfo>& DungeonRewardMaterials() const = 0;
    virtual const std::vector<Enum_SkillType>& DungeonRewardSkills() const = 0;
    /// The points of each grant of DungeonRewardSkills, in the same order.
    virtual const std::vector<int>& DungeonRewardSkillPoints() const = 0;

    // ---- rebirth and the skill deck ----
    virtual void SetRebirth() = 0;
    /// The deck shown changed: auto-skill follows it.
    virtual void SetAutoSkillWithNewSkillSet() = 0;
    virtual bool ClickSkill2(const MySkillInfo* mySkillInfo, bool useButton, bool skillAgain) = 0;
};

/// A menu's handle on the battle's services: reads as absent once the stage's object is destroyed, like a Ref.
class StageServicesRef {
public:
    StageServicesRef() = default;
    StageServicesRef(engine::Component& owner, IStageServices& stage) : _owner(&owner), _stage(&stage) {}

    IStageServices* get() const { return _owner ? _stage : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    engine::Ref<engine::Component> _owner;
    IStageServices* _stage = nullptr;
};
