#pragma once

#include "game/model/Enum_EquipType.h"

/// An item a recipe consumes or produces; type None means the entry names no item.
struct MaterialEquipInfo {
    int id = 0;
    Enum_EquipType type = Enum_EquipType::None;
    int amount = 0;

    bool operator==(const MaterialEquipInfo&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("id", self.id);
        visit("type", self.type);
        visit("amount", self.amount);
    }
};
