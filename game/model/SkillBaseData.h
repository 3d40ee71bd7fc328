#pragma once

#include "game/model/SkillInfo.h"
#include "game/model/SkillLevelManaData.h"

#include <vector>

/// The skill table, one entry per skill, and the skill-level thresholds.
class SkillBaseData {
public:
    std::vector<SkillInfo> skillInfos;
    SkillLevelManaData skillLevelManaData;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("skillInfos", self.skillInfos);
        visit("skillLevelManaData", self.skillLevelManaData);
    }
};
