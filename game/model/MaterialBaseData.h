#pragma once

#include "game/model/MaterialInfo.h"

#include <string>
#include <vector>

/// The materials, one entry per material type.
class MaterialBaseData {
public:
    std::vector<MaterialInfo> materialInfos;

    /// Art id of the material's picture; "" when the table has none.
    std::string GetMaterialSprite(Enum_MaterialType type) const;
    /// The name and description in the language the game speaks.
    std::string GetMaterialName(Enum_MaterialType type) const;
    std::string GetMaterialDesc(Enum_MaterialType type) const;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("materialInfos", self.materialInfos);
    }

private:
    const MaterialInfo* Find(Enum_MaterialType type) const;
};
