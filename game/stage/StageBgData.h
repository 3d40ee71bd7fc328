#pragma once

#include "game/stage/DungeonStageBgInfo.h"
#include "game/stage/NormalStageBgInfo.h"

#include <filesystem>
#include <string>
#include <vector>

/// Background pictures of the normal-stage kinds and of the dungeons.
class StageBgData {
public:
    std::vector<NormalStageBgInfo> normalStageBgInfos;
    std::vector<DungeonStageBgInfo> dungeonStageBgInfos;

    /// Art id of the first entry of that kind; "" when there is none (the background stays empty).
    std::string GetNormalStageBg(Enum_StageBgType type) const;
    std::string GetDungeonStageBg(DungeonType type) const;

    /// Reads "StageBgData.json" from the folder; throws DataLoadError naming the file and the member.
    static StageBgData Load(const std::filesystem::path& dataDir);

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("normalStageBgInfos", self.normalStageBgInfos);
        visit("dungeonStageBgInfos", self.dungeonStageBgInfos);
    }
};
