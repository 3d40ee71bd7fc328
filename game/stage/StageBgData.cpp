/*
 * Finds a background's art id by scanning its table from the front and returns a copy of the
 * string.
 */
#include "game/stage/StageBgData.h"

std::string StageBgData::GetNormalStageBg(Enum_StageBgType type) const {
    for (const NormalStageBgInfo& info : normalStageBgInfos)
        if (info.stageBgType == type) return info.sprite;
    return {};
}

std::string StageBgData::GetDungeonStageBg(DungeonType type) const {
    for (const DungeonStageBgInfo& info : dungeonStageBgInfos)
        if (info.stageBgType == type) return info.sprite;
    return {};
}
