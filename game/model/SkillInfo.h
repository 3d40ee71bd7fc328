#pragma once

#include "game/model/Enum_SkillBuffType.h"
#include "game/model/Enum_SkillConditionType.h"
#include "game/model/Enum_SkillTargetType.h"
#include "game/model/Enum_SkillType.h"

#include <string>

/// One skill of the skill table.
struct SkillInfo {
    int id = 0;
    Enum_SkillType type = Enum_SkillType::None;
    std::string name;
    std::string desc;
    /// Damage factor at skill level 1.
    float damagePercent = 0;
    /// Damage factor added per skill level above 1.
    float damageUpgradePercent = 0;
    int mana = 0;
    Enum_SkillTargetType targetType = Enum_SkillTargetType::One;
    Enum_SkillConditionType conditionType = Enum_SkillConditionType::None;
    /// Chance in percent for Probability.
    int conditionValue = 0;
    Enum_SkillBuffType buffType = Enum_SkillBuffType::None;
    int buffValue = 0;
    /// Art id of the skill icon.
    std::string iconImage;

    bool operator==(const SkillInfo&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("id", self.id);
        visit("type", self.type);
        visit("name", self.name);
        visit("desc", self.desc);
        visit("damagePercent", self.damagePercent);
        visit("damageUpgradePercent", self.damageUpgradePercent);
        visit("mana", self.mana);
        visit("targetType", self.targetType);
        visit("conditionType", self.conditionType);
        visit("conditionValue", self.conditionValue);
        visit("buffType", self.buffType);
        visit("buffValue", self.buffValue);
        visit("iconImage", self.iconImage);
    }
};
