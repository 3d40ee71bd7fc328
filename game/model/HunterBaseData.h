#pragma once

#include "game/model/HunterInfo.h"

#include <vector>

/// The hero table; the first entry is the hero whose statistics feed the totals.
class HunterBaseData {
public:
    std::vector<HunterInfo> hunterInfos;

    /// nullptr for id <= 0 or an id the table does not hold.
    const HunterInfo* GetHunterInfo(int id) const;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("hunterInfos", self.hunterInfos);
    }
};
