/*
 * Looks up auras by id and gives the rebirth points each level needs, from the table first and by
 * a fixed step after it.
 */
#include "game/model/AuraBaseData.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>

// The pointer refers into auraInfos, so it is valid only while that vector is unchanged.
const AuraInfo* AuraBaseData::GetAura(int auraId) const {
    for (const AuraInfo& info : auraInfos)
        if (info.id == auraId) return &info;
    return nullptr;
}

int AuraBaseData::GetAuraIdx(int auraId) const {
    for (std::size_t i = 0; i < auraInfos.size(); ++i)
        if (auraInfos[i].id == auraId) return static_cast<int>(i);
    return -1;
}

int AuraBaseData::GetRebirthLvUpPoint(int currentLv) const {
    if (rebirthLvUpPoint.empty()) return RebirthPointStepPastTable;
    const auto n = static_cast<std::int64_t>(rebirthLvUpPoint.size());
    if (currentLv < 0) return rebirthLvUpPoint.front();
    // With 10 entries ending in 500, level 9 reads 500, level 10 gives 0 * 50 + 500 + 50 = 550 and
    // level 12 gives 650.
    if (currentLv < n) return rebirthLvUpPoint[static_cast<std::size_t>(currentLv)];
    // 64-bit so a very high level reads as the largest threshold rather than wrapping negative.
    const std::int64_t points =
        (currentLv - n) * RebirthPointStepPastTable + rebirthLvUpPoint.back() + RebirthPointStepPastTable;
    return static_cast<int>(std::min<std::int64_t>(points, INT_MAX));
}
