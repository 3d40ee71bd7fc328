#pragma once

#include "game/model/Enum_SkillType.h"

/// Skill points a run granted to one skill.
struct SkillGrantInfo {
    Enum_SkillType type = Enum_SkillType::None;
    int point = 0;

    bool operator==(const SkillGrantInfo&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("type", self.type);
        visit("point", self.point);
    }
};
