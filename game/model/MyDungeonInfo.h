#pragma once

#include "game/model/DungeonType.h"

/// The player's state for one dungeon.
struct MyDungeonInfo {
    DungeonType type = DungeonType::CRAFT_ALL;
    /// Seconds until the dungeon can be entered again; 0 means ready.
    int remainTime = 0;
    /// Advert entries left.
    int remainRvCount = 0;

    bool operator==(const MyDungeonInfo&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("type", self.type);
        visit("remainTime", self.remainTime);
        visit("remainRvCount", self.remainRvCount);
    }
};
