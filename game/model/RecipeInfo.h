#pragma once

#include "game/model/MaterialEquipInfo.h"
#include "game/model/MyMaterialInfo.h"

#include <string>
#include <vector>

/// One crafting recipe.
struct RecipeInfo {
    std::string name;
    /// The player level from which the recipe can be used (a level, not an item id).
    int unlockEquipId = 0;
    std::vector<MyMaterialInfo> materialInfos;
    std::vector<MaterialEquipInfo> materialEquipInfos;
    MaterialEquipInfo resultEquipInfo;

    bool operator==(const RecipeInfo&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("name", self.name);
        visit("unlockEquipId", self.unlockEquipId);
        visit("materialInfos", self.materialInfos);
        visit("materialEquipInfos", self.materialEquipInfos);
        visit("resultEquipInfo", self.resultEquipInfo);
    }
};
