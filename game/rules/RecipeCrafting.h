#pragma once

#include "game/model/Enum_EquipType.h"
#include "game/model/Enum_MaterialType.h"
#include "game/model/MaterialEquipInfo.h"
#include "game/model/MyEquipInfo.h"
#include "game/model/MyMaterialInfo.h"
#include "game/model/RecipeInfo.h"

#include <vector>

class UserData;

/// The crafting rules behind a recipe cell, apart from its widgets so the scripted player of the balance
/// report crafts by the same rules: what the player has of each entry of a recipe, how many items it makes
/// now, and the consuming and making of one item.
class RecipeCrafting final {
public:
    /// One entry of a recipe as its cell shows it: have/need, and how many crafts it pays for.
    struct EntryCount {
        int have = 0;
        int need = 0;
        int possible = 0;
    };

    /// The player's stock of a material (the first entry of that type); 0 when he never had any.
    static int MaterialAmount(const UserData& user, Enum_MaterialType type);
    static EntryCount CountMaterial(const UserData& user, const MyMaterialInfo& need);
    /// The pieces that may be consumed for an equipment entry: same kind and item id, not worn, in the
    /// player's list order, then by level ascending (equal levels keep the list order).
    static std::vector<MyEquipInfo> SpareEquips(const UserData& user, const MaterialEquipInfo& entry);
    static EntryCount CountSpares(const std::vector<MyEquipInfo>& spares, int need);
    /// The equipment entries that name an item (type None is an empty slot).
    static std::vector<MaterialEquipInfo> EquipEntries(const RecipeInfo& recipe);
    /// How many items the recipe makes now: the least over its entries; -1 for a recipe without entries.
    static int CraftableCount(const UserData& user, const RecipeInfo& recipe);

    /// Takes one recipe's materials, and the first pieces of each equipment entry's spare list (one list
    /// per EquipEntries entry, as SpareEquips built it), dropping them from the lists' fronts.
    static void ConsumeOne(UserData& user, const RecipeInfo& recipe, std::vector<std::vector<MyEquipInfo>>& spares);
    /// Makes the recipe's item at the player's level with a random grade and appends it to his list.
    static MyEquipInfo MakeOne(UserData& user, const RecipeInfo& recipe);
    /// count times consume and make, then sorts the player's list; the made items in making order.
    static std::vector<MyEquipInfo> Craft(UserData& user, const RecipeInfo& recipe, int count);

    /// The player's items by grade descending, then level descending (ties keep their order).
    static void SortMyEquipList(UserData& user);
};
