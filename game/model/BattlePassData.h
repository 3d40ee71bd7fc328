#pragma once

#include "game/model/BattlePassInfo.h"

#include <vector>

/// The battle-pass steps in order.
class BattlePassData {
public:
    std::vector<BattlePassInfo> battlePassInfos;

    /// killCount of that step, or -1 past the last step.
    int GetNextGoalCount(int nextBattlePassIdx) const;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("battlePassInfos", self.battlePassInfos);
    }
};
