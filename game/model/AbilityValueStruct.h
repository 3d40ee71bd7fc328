#pragma once

#include "game/model/Enum_AbilityType.h"

/// An ability's base value or per-level addition in the equipment table.
struct AbilityValueStruct {
    Enum_AbilityType type = Enum_AbilityType::None;
    float value = 0;

    bool operator==(const AbilityValueStruct&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("type", self.type);
        visit("value", self.value);
    }
};
