#pragma once

#include "game/model/DungeonType.h"

#include <string>

/// The background picture of one dungeon.
struct DungeonStageBgInfo {
    DungeonType stageBgType = DungeonType::CRAFT_ALL;
    /// Art id of the picture.
    std::string sprite;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("stageBgType", self.stageBgType);
        visit("sprite", self.sprite);
    }
};
