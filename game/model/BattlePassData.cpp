/*
 * Finds the kill goal of a battle-pass step, treating an index outside the table as no goal.
 */
#include "game/model/BattlePassData.h"

#include <cstddef>

int BattlePassData::GetNextGoalCount(int nextBattlePassIdx) const {
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (nextBattlePassIdx < 0 || static_cast<std::size_t>(nextBattlePassIdx) >= battlePassInfos.size()) return -1;
    return battlePassInfos[static_cast<std::size_t>(nextBattlePassIdx)].killCount;
}
