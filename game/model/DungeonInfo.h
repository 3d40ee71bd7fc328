#pragma once

#include "game/model/DungeonType.h"

#include <string>

/// One dungeon of the dungeon menu.
struct DungeonInfo {
    /// Art id of the dungeon's picture.
    std::string img;
    DungeonType type = DungeonType::CRAFT_ALL;
    /// Extra entries can be earned by a rewarded advert.
    bool isRvPossible = false;
    /// Seconds that must pass after an entry before the next.
    int coolTime = 0;
    /// Player level required.
    int unlockLevel = 0;

    bool operator==(const DungeonInfo&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("img", self.img);
        visit("type", self.type);
        visit("isRvPossible", self.isRvPossible);
        visit("coolTime", self.coolTime);
        visit("unlockLevel", self.unlockLevel);
    }
};
