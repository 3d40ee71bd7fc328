#pragma once

#include "game/model/Enum_SkillType.h"

#include <array>

/// One skill deck of four slots; None is an empty slot.
struct MySkillSetInfo {
    static constexpr int SlotCount = 4;

    std::array<Enum_SkillType, SlotCount> types{Enum_SkillType::None, Enum_SkillType::None, Enum_SkillType::None,
                                                Enum_SkillType::None};

    bool operator==(const MySkillSetInfo&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("types", self.types);
    }
};
