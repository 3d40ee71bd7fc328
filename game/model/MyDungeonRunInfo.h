#pragma once

#include "game/model/DungeonType.h"
#include "game/model/MyMaterialInfo.h"
#include "game/model/SkillGrantInfo.h"

#include <vector>

/// The dungeon run of the player's record: kept in the save while a run is booked or under way, so that a
/// quit or a crash settles what it earned at the next start instead of throwing it away, and while a run
/// settled at a quit waits for its reward panel. Stored as one member at the end of the save; a save from
/// before it loads with no run.
struct MyDungeonRunInfo {
    /// No run. The entry of `type` was booked and the run not set up yet. The run is under way. The run was
    /// settled at a quit and its panel is still to be shown.
    static constexpr int None = 0, Booked = 1, On = 2, Settled = 3;

    int state = None;
    DungeonType type = DungeonType::CRAFT_ALL;
    /// The entry was paid with an advert (else with the cool-down).
    bool byAdvert = false;
    /// Skill-dungeon bosses felled by the hero's sword and not yet paid.
    int bossKills = 0;
    /// What the run has paid so far (coins and materials are paid as they come).
    int rewardCoin = 0;
    std::vector<MyMaterialInfo> rewardMaterial;
    /// The skill points of a settled run.
    std::vector<SkillGrantInfo> rewardSkill;

    bool operator==(const MyDungeonRunInfo&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("state", self.state);
        visit("type", self.type);
        visit("byAdvert", self.byAdvert);
        visit("bossKills", self.bossKills);
        visit("rewardCoin", self.rewardCoin);
        visit("rewardMaterial", self.rewardMaterial);
        visit("rewardSkill", self.rewardSkill);
    }
};
