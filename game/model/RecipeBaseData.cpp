/*
 * Picks the list for an equipment type and returns its address, so nothing is copied; a value
 * outside the enumeration yields nullptr just as None does.
 */
#include "game/model/RecipeBaseData.h"

const std::vector<RecipeInfo>* RecipeBaseData::GetRecipeInfo(Enum_EquipType type) const {
    switch (type) {
        case Enum_EquipType::Sword: return &swordRecipeInfos;
        case Enum_EquipType::Shield: return &shieldRecipeInfos;
        case Enum_EquipType::Helmet: return &helmetRecipeInfos;
        case Enum_EquipType::Armor: return &armorRecipeInfos;
        case Enum_EquipType::Ring: return &ringRecipeInfos;
        case Enum_EquipType::None: break;
    }
    return nullptr;
}
