#pragma once

#include "game/model/AuraInfo.h"

#include <vector>

/// Rebirth thresholds and the auras that rebirth unlocks.
class AuraBaseData {
public:
    /// Step past the end of rebirthLvUpPoint: each further level costs this much more than the one before.
    static constexpr int RebirthPointStepPastTable = 50;

    /// Entry n: the rebirth points that take rebirth level n to n + 1.
    std::vector<int> rebirthLvUpPoint;
    std::vector<AuraInfo> auraInfos;

    const AuraInfo* GetAura(int auraId) const;
    /// Index in auraInfos, or -1.
    int GetAuraIdx(int auraId) const;
    /// The points from rebirth level currentLv to the next; past the table, 50 more per level.
    int GetRebirthLvUpPoint(int currentLv) const;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("rebirthLvUpPoint", self.rebirthLvUpPoint);
        visit("auraInfos", self.auraInfos);
    }
};
