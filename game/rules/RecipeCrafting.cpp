/*
 * Counts what a recipe can be made from, uses up the ingredients and adds the results to the
 * inventory. Craft lists the spare pieces for each equipment entry once, then alternates
 * ConsumeOne and MakeOne for each item and sorts at the end. ConsumeOne and Craft pair spares with
 * entries by position, so both rely on EquipEntries giving the same order.
 */
#include "game/rules/RecipeCrafting.h"

#include "game/rules/EquipRules.h"
#include "game/model/GameBaseData.h"
#include "game/player/UserData.h"
#include "game/player/UtilityFunctions.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>

int RecipeCrafting::MaterialAmount(const UserData& user, Enum_MaterialType type) {
    for (const MyMaterialInfo& m : user.myMaterialInfo)
        if (m.type == type) return m.amount;
    // A material the player has no entry for counts as none owned.
    return 0;
}

namespace {

RecipeCrafting::EntryCount Count(int have, int need) {
    // An entry that asks for nothing does not limit the count (a division by zero otherwise).
    return {have, need, need > 0 ? have / need : -1};
}

}  // namespace

RecipeCrafting::EntryCount RecipeCrafting::CountMaterial(const UserData& user, const MyMaterialInfo& need) {
    return Count(MaterialAmount(user, need.type), need.amount);
}

std::vector<MyEquipInfo> RecipeCrafting::SpareEquips(const UserData& user, const MaterialEquipInfo& entry) {
    std::vector<MyEquipInfo> spares;
    // Worn pieces are left out, so crafting does not use up what the hero is wearing.
    for (const MyEquipInfo& piece : user.myEquipList)
        if (piece.type == entry.type && piece.id == entry.id && !EquipRules::IsWorn(user, piece))
            spares.push_back(piece);
    // Lowest level first, because ConsumeOne takes from the front and so spends the weakest
    // pieces. Equal levels keep their inventory order.
    std::stable_sort(spares.begin(), spares.end(),
                     [](const MyEquipInfo& a, const MyEquipInfo& b) { return a.level < b.level; });
    return spares;
}

RecipeCrafting::EntryCount RecipeCrafting::CountSpares(const std::vector<MyEquipInfo>& spares, int need) {
    return Count(static_cast<int>(spares.size()), need);
}

std::vector<MaterialEquipInfo> RecipeCrafting::EquipEntries(const RecipeInfo& recipe) {
    std::vector<MaterialEquipInfo> entries;
    // Entries of kind None are unused places in the recipe and must not take up an index.
    for (const MaterialEquipInfo& e : recipe.materialEquipInfos)
        if (e.type != Enum_EquipType::None) entries.push_back(e);
    return entries;
}

int RecipeCrafting::CraftableCount(const UserData& user, const RecipeInfo& recipe) {
    // Stays -1 if no entry sets a limit. Entries allowing 2, no limit and 4 give 2.
    int min = -1;
    const auto take = [&min](const EntryCount& c) {
        if (c.possible < 0) return;
        if (min == -1 || c.possible < min) min = c.possible;
    };
    for (const MyMaterialInfo& need : recipe.materialInfos) take(CountMaterial(user, need));
    for (const MaterialEquipInfo& e : EquipEntries(recipe)) take(CountSpares(SpareEquips(user, e), e.amount));
    return min;
}

void RecipeCrafting::ConsumeOne(UserData& user, const RecipeInfo& recipe,
                                std::vector<std::vector<MyEquipInfo>>& spares) {
    // The amounts are subtracted as they stand, so the caller must already know that the materials
    // suffice.
    for (const MyMaterialInfo& need : recipe.materialInfos)
        for (MyMaterialInfo& have : user.myMaterialInfo)
            if (have.type == need.type) have.amount -= need.amount;
    const std::vector<MaterialEquipInfo> entries = EquipEntries(recipe);
    for (std::size_t i = 0; i < entries.size() && i < spares.size(); ++i) {
        std::vector<MyEquipInfo>& list = spares[i];
        // A negative amount counts as 0, and the list's size caps the number, which keeps the
        // erase below within the list.
        const auto n = std::min(list.size(), static_cast<std::size_t>(std::max(entries[i].amount, 0)));
        for (std::size_t k = 0; k < n; ++k) user.RemoveEquip(list[k].type, list[k].myId);
        // The used pieces leave the shared list too, so the next round of Craft goes on with the
        // next weakest instead of removing the same ones again.
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n));
    }
}

MyEquipInfo RecipeCrafting::MakeOne(UserData& user, const RecipeInfo& recipe) {
    const EquipBaseData& equips = GameBaseData::Instance().equipBaseData;
    const MaterialEquipInfo& result = recipe.resultEquipInfo;
    MyEquipInfo item;
    item.id = result.id;
    item.level = user.GetLevel();
    item.type = result.type;
    // Drawn anew for each item, so one batch can hold several grades. It must be set before the
    // abilities, which are computed from it.
    item.grade = UtilityFunctions::GetRandomGrade();
    item.myId = user.GetNextEquipId();
    // An item missing from the catalogue is logged but still added, without abilities from here.
    if (const EquipInfo* info = equips.GetEquipInfo(result.type, result.id))
        item.finalAbilityInfoList = equips.MakeFinalAbilityInfoList(result.type, *info, item.level, item.grade);
    else
        engine::Log::Error(fmt::format("recipe \"{}\" makes item {} of kind {}, which is not in the catalogue",
                                       recipe.name, result.id, ToString(result.type)));
    // Appended unsorted; Craft restores the order once after the whole batch.
    user.myEquipList.push_back(item);
    return item;
}

std::vector<MyEquipInfo> RecipeCrafting::Craft(UserData& user, const RecipeInfo& recipe, int count) {
    std::vector<std::vector<MyEquipInfo>> spares;
    // Gathered before anything is made, so an item from this batch cannot become an ingredient for
    // a later one. The count should stay within what CraftableCount allows.
    for (const MaterialEquipInfo& e : EquipEntries(recipe)) spares.push_back(SpareEquips(user, e));
    std::vector<MyEquipInfo> made;
    for (int i = 0; i < count; ++i) {
        ConsumeOne(user, recipe, spares);
        made.push_back(MakeOne(user, recipe));
    }
    SortMyEquipList(user);
    return made;
}

// Grade comes before level, so a level 5 piece of a higher grade stands ahead of a level 50 piece
// of a lower one. The stable sort leaves equal pieces in their earlier order, which AutoEquip uses
// to settle ties.
void RecipeCrafting::SortMyEquipList(UserData& user) {
    std::stable_sort(user.myEquipList.begin(), user.myEquipList.end(), [](const MyEquipInfo& a, const MyEquipInfo& b) {
        if (a.grade != b.grade) return a.grade > b.grade;
        return a.level > b.level;
    });
}
