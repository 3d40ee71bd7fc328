#pragma once

#include "game/model/AbilityBaseInfo.h"
#include "game/model/Enum_EquipType.h"

#include <string>
#include <vector>

/// One catalogue item.
struct EquipInfo {
    /// Unique within its equipment kind.
    int id = 0;
    std::string name;
    Enum_EquipType type = Enum_EquipType::None;
    std::vector<AbilityBaseInfo> abilityInfoList;
    /// Multiplier of all ability values, indexed by Enum_Grade (five entries).
    std::vector<float> multipleByGrade;
    /// Art id of the item picture.
    std::string img;

    bool operator==(const EquipInfo&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("id", self.id);
        visit("name", self.name);
        visit("type", self.type);
        visit("abilityInfoList", self.abilityInfoList);
        visit("multipleByGrade", self.multipleByGrade);
        visit("img", self.img);
    }
};
