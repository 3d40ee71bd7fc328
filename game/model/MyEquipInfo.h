#pragma once

#include "game/model/AbilityInfo.h"
#include "game/model/Enum_EquipType.h"
#include "game/model/Enum_Grade.h"

#include <vector>

/// One owned item, or an empty worn-item slot (id -1).
struct MyEquipInfo {
    static constexpr int EmptyId = -1;

    /// Catalogue item id of its kind; -1 marks an empty slot.
    int id = 0;
    /// The item's own number, unique among the player's items.
    int myId = 0;
    Enum_EquipType type = Enum_EquipType::None;
    /// Fixed when the item is made.
    int level = 0;
    Enum_Grade grade = Enum_Grade::Common;
    /// The final ability values, computed once when the item is made.
    std::vector<AbilityInfo> finalAbilityInfoList;

    bool IsEmpty() const { return id == EmptyId; }
    /// A worn-item slot with nothing in it.
    static MyEquipInfo EmptySlot() {
        MyEquipInfo slot;
        slot.id = EmptyId;
        return slot;
    }

    bool operator==(const MyEquipInfo&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("id", self.id);
        visit("myId", self.myId);
        visit("type", self.type);
        visit("level", self.level);
        visit("grade", self.grade);
        visit("finalAbilityInfoList", self.finalAbilityInfoList);
    }
};
