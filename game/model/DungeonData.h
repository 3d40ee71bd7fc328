#pragma once

#include "game/model/DungeonInfo.h"

#include <vector>

/// The dungeons the dungeon menu shows.
class DungeonData {
public:
    std::vector<DungeonInfo> dungeonInfos;

    /// The first entry of that type, or nullptr.
    const DungeonInfo* GetDungeonInfo(DungeonType type) const;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("dungeonInfos", self.dungeonInfos);
    }
};
