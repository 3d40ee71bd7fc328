/*
 * Describes one step of the battle pass as plain data: the kills it needs and the reward it gives,
 * with a visitor that walks its members by name.
 */
#pragma once

#include "game/model/Enum_BattlePassRewardType.h"
#include "game/model/Enum_EquipType.h"
#include "game/model/Enum_Grade.h"

/// One battle-pass step.
struct BattlePassInfo {
    /// Kills needed for this step, counted from the claim of the previous step.
    int killCount = 0;
    // A step left at its defaults is a Gold reward of 0 coins.
    Enum_BattlePassRewardType rewardType = Enum_BattlePassRewardType::Gold;
    int coinAmount = 0;
    Enum_EquipType equipType = Enum_EquipType::None;
    int equipId = 0;
    Enum_Grade equipGrade = Enum_Grade::Common;

    bool operator==(const BattlePassInfo&) const = default;

    // Self is deduced, so one list serves both const and mutable objects; a new member must be
    // added here to be visited.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("killCount", self.killCount);
        visit("rewardType", self.rewardType);
        visit("coinAmount", self.coinAmount);
        visit("equipType", self.equipType);
        visit("equipId", self.equipId);
        visit("equipGrade", self.equipGrade);
    }
};
