#pragma once

#include "game/model/AbilityBaseInfo.h"

/// An ability with its value, as an owned item carries it.
struct AbilityInfo : AbilityBaseInfo {
    float value = 0;

    AbilityInfo() = default;
    AbilityInfo(Enum_AbilityType type, float value) : AbilityBaseInfo(type), value(value) {}

    bool operator==(const AbilityInfo&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        AbilityBaseInfo::Fields(self, visit);
        visit("value", self.value);
    }
};
