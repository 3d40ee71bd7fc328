#pragma once

#include "game/model/Enum_AbilityType.h"

/// An ability a catalogue item grants, and whether it grows with the item's level.
struct AbilityBaseInfo {
    Enum_AbilityType type = Enum_AbilityType::None;
    bool affectedByLevel = false;

    AbilityBaseInfo() = default;
    explicit AbilityBaseInfo(Enum_AbilityType type) : type(type) {}
    AbilityBaseInfo(Enum_AbilityType type, bool affectedByLevel) : type(type), affectedByLevel(affectedByLevel) {}

    bool operator==(const AbilityBaseInfo&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("type", self.type);
        visit("affectedByLevel", self.affectedByLevel);
    }
};
