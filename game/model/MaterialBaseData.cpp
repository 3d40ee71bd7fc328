/*
 * Looks up a material's picture id and texts by type: every getter goes through Find and returns a
 * string by value, empty when no entry matches.
 */
#include "game/model/MaterialBaseData.h"

#include "game/model/DataTexts.h"

// Scans in table order, so the first of repeated types wins. The pointer refers into materialInfos
// and dangles once that vector reallocates.
const MaterialInfo* MaterialBaseData::Find(Enum_MaterialType type) const {
    for (const MaterialInfo& info : materialInfos)
        if (info.type == type) return &info;
    return nullptr;
}

std::string MaterialBaseData::GetMaterialSprite(Enum_MaterialType type) const {
    const MaterialInfo* info = Find(type);
    return info != nullptr ? info->img : std::string{};
}

std::string MaterialBaseData::GetMaterialName(Enum_MaterialType type) const {
    const MaterialInfo* info = Find(type);
    return info != nullptr ? DataTexts::MaterialName(*info) : std::string{};
}

std::string MaterialBaseData::GetMaterialDesc(Enum_MaterialType type) const {
    const MaterialInfo* info = Find(type);
    return info != nullptr ? DataTexts::MaterialDesc(*info) : std::string{};
}
