#pragma once

#include "game/stage/ShakeInfo.h"

#include <filesystem>
#include <vector>

/// The screen-shake table: how often the offset changes, and the shake of each skill.
struct ShakeBoardData {
    /// Seconds between two shake offsets.
    float shakeFrequency = 0.05f;
    std::vector<ShakeInfo> shakeInfos;

    /// The first entry for the skill; nullptr when it does not shake.
    const ShakeInfo* Find(Enum_SkillType type) const;

    /// Reads "ShakeBoardData.json" from the folder; throws DataLoadError naming the file and the member.
    static ShakeBoardData Load(const std::filesystem::path& dataDir);

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("shakeFrequency", self.shakeFrequency);
        visit("shakeInfos", self.shakeInfos);
    }
};
