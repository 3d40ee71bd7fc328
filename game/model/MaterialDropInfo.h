#pragma once

#include "game/model/Enum_MaterialDropPercentType.h"
#include "game/model/Enum_MaterialType.h"

/// One material a monster's kill may drop, and by which rule.
struct MaterialDropInfo {
    Enum_MaterialType type = Enum_MaterialType::A;
    Enum_MaterialDropPercentType dropType = Enum_MaterialDropPercentType::Type_A;

    bool operator==(const MaterialDropInfo&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("type", self.type);
        visit("dropType", self.dropType);
    }
};
