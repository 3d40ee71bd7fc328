#pragma once

#include "game/model/Enum_SkillType.h"

/// The player's state of one skill; level 0 means still locked.
struct MySkillInfo {
    Enum_SkillType type = Enum_SkillType::None;
    int level = 0;
    /// Skill points collected towards the next level.
    int point = 0;

    bool operator==(const MySkillInfo&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("type", self.type);
        visit("level", self.level);
        visit("point", self.point);
    }
};
