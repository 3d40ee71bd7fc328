/*
 * Keeps one recipe list per equipment kind, looks a list up by type and passes them all by name to
 * a visitor. The lookup returns a pointer into this object, so the result must not outlive it.
 */
#pragma once

#include "game/model/Enum_EquipType.h"
#include "game/model/RecipeInfo.h"

#include <vector>

/// The crafting recipes of each equipment kind.
class RecipeBaseData {
public:
    std::vector<RecipeInfo> swordRecipeInfos;
    std::vector<RecipeInfo> shieldRecipeInfos;
    std::vector<RecipeInfo> helmetRecipeInfos;
    std::vector<RecipeInfo> armorRecipeInfos;
    std::vector<RecipeInfo> ringRecipeInfos;

    /// That kind's recipes; nullptr for None.
    const std::vector<RecipeInfo>* GetRecipeInfo(Enum_EquipType type) const;

    // Self may be const or not, so one list of names serves both reading and filling the table.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("swordRecipeInfos", self.swordRecipeInfos);
        visit("shieldRecipeInfos", self.shieldRecipeInfos);
        visit("helmetRecipeInfos", self.helmetRecipeInfos);
        visit("armorRecipeInfos", self.armorRecipeInfos);
        visit("ringRecipeInfos", self.ringRecipeInfos);
    }
};
