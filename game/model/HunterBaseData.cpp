/*
 * Finds a hero by linear scan; the first matching id wins.
 */
#include "game/model/HunterBaseData.h"

const HunterInfo* HunterBaseData::GetHunterInfo(int id) const {
    if (id <= 0) return nullptr;
    for (const HunterInfo& info : hunterInfos)
        if (info.Id() == id) return &info;
    return nullptr;
}
