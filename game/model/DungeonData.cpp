/*
 * Finds a dungeon by linear search; the result points into dungeonInfos.
 */
#include "game/model/DungeonData.h"

const DungeonInfo* DungeonData::GetDungeonInfo(DungeonType type) const {
    for (const DungeonInfo& info : dungeonInfos)
        if (info.type == type) return &info;
    return nullptr;
}
