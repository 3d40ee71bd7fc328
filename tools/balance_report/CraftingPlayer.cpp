/*
 * Plays the crafting side of a simulated player: Act crafts kind by kind, then equips, then
 * discards. The order matters, because new pieces must be in the list before automatic equipping
 * looks at it, and discarding must know what ended up worn. The helpers above Act read recipes and
 * owned pieces to decide what is worth making or keeping.
 */
#include "tools/balance_report/CraftingPlayer.h"

#include "engine/core/Prefs.h"
#include "game/rules/EquipRules.h"
#include "game/rules/RecipeCrafting.h"
#include "game/menus/equipment/UITabEquip.h"
#include "game/model/GameBaseData.h"
#include "game/player/UserData.h"
#include "game/stage/StageController.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <utility>

namespace {

// Bounds the loop for each kind, so one Act makes at most 5 * 20 = 100 items.
constexpr int kMaxCraftsPerAct = 20;

const std::vector<RecipeInfo>& Recipes(Enum_EquipType type) {
    // Static, because the function returns a reference that must outlive the call when a kind has
    // no recipes.
    static const std::vector<RecipeInfo> none;
    const std::vector<RecipeInfo>* r = GameBaseData::Instance().recipeBaseData.GetRecipeInfo(type);
    return r != nullptr ? *r : none;
}

/// How many spares of (kind, id) the unlocked recipes of the kind consume at most.
int SparesWanted(const UserData& user, Enum_EquipType type, int id) {
    // Takes the largest single need, not the sum: recipes consuming 2 and 3 of the same item give
    // 3.
    int wanted = 0;
    for (const RecipeInfo& r : Recipes(type)) {
        if (user.GetLevel() < r.unlockEquipId) continue;
        for (const MaterialEquipInfo& e : RecipeCrafting::EquipEntries(r))
            if (e.type == type && e.id == id) wanted = std::max(wanted, e.amount);
    }
    return wanted;
}

// Counts unworn pieces only, so a worn item never passes for a spare.
int Owned(const UserData& user, Enum_EquipType type, int id) {
    int n = 0;
    for (const MyEquipInfo& p : user.myEquipList)
        if (p.type == type && p.id == id && !EquipRules::IsWorn(user, p)) ++n;
    return n;
}

/// The best item id worn in the kind's slots (rings: the weaker of the two, 0 when one is empty).
int WornId(const UserData& user, Enum_EquipType type) {
    // An empty slot gives 0, which lets an item of any positive id count as an improvement.
    if (type != Enum_EquipType::Ring) {
        const MyEquipInfo* w = user.GetActiveEquipInfo(EquipRules::SlotOf(type));
        return w != nullptr && !w->IsEmpty() ? w->id : 0;
    }
    const MyEquipInfo* a = user.GetActiveEquipInfo(EquipRules::FirstRingSlot);
    const MyEquipInfo* b = user.GetActiveEquipInfo(EquipRules::SecondRingSlot);
    if (a == nullptr || b == nullptr || a->IsEmpty() || b->IsEmpty()) return 0;
    // With rings 4 and 7 worn the answer is 4, so a ring of id 5 is still worth making.
    return std::min(a->id, b->id);
}

}  // namespace

void CraftingPlayer::Act(UserData& user, double seconds) {
    if (seconds < _next) return;
    // Counted from the actual call time: a call at 12.5 sets the next one to 22.5.
    _next = seconds + ActSeconds;
    const StageController* stage = StageController::Instance();
    if (!user.isOverStage10 || (stage != nullptr && stage->IsDungeon())) return;
    bool crafted = false;
    for (int kind = 1; kind <= 5; ++kind)
        for (int i = 0; i < kMaxCraftsPerAct && CraftBest(user, kind); ++i) crafted = true;
    if (crafted && _firstCraft < 0) _firstCraft = seconds;
    Equip(user);
    Discard(user);
}

bool CraftingPlayer::CraftBest(UserData& user, int kind) {
    const auto type = static_cast<Enum_EquipType>(kind);
    const std::vector<RecipeInfo>& recipes = Recipes(type);
    const int worn = WornId(user, type);
    // Goes from the last recipe to the first and stops at the first one worth crafting, so later
    // recipes take precedence.
    for (auto it = recipes.rbegin(); it != recipes.rend(); ++it) {
        const RecipeInfo& r = *it;
        if (user.GetLevel() < r.unlockEquipId || RecipeCrafting::CraftableCount(user, r) < 1) continue;
        const int id = r.resultEquipInfo.id;
        // An equal id qualifies too, but one unworn copy is enough to stop this branch from
        // repeating.
        const bool better = id >= worn && Owned(user, type, id) == 0;
        const bool spare = Owned(user, type, id) < SparesWanted(user, type, id);
        if (!better && !spare) continue;
        RecipeCrafting::Craft(user, r, 1);
        engine::Prefs::SetInt(std::string(ToString(type)), 1);
        ++_counts.crafted;
        return true;
    }
    return false;
}

void CraftingPlayer::Equip(UserData& user) {
    const std::vector<int> changed = EquipRules::AutoEquip(user);
    // With no slot changed, the totals and the hero in battle need no refresh.
    if (changed.empty()) return;
    _counts.slotChanges += static_cast<int>(changed.size());
    user.CheckAndSetTotalAbility();
    UITabEquip::RefreshBattleHero(StageController::Instance());
}

void CraftingPlayer::Discard(UserData& user) {
    // Keep the worn pieces, the spares the unlocked recipes consume, and one unworn piece per item id and
    // grade above what is worn; the rest goes.
    std::map<std::pair<int, int>, int> kept;
    std::vector<MyEquipInfo> keep;
    for (const MyEquipInfo& p : user.myEquipList) {
        const auto key = std::make_pair(static_cast<int>(p.type), p.id);
        const bool worn = EquipRules::IsWorn(user, p);
        // Earlier pieces in the list win: with 2 spares wanted and 5 unworn, the first two stay
        // and three go.
        const bool spare = kept[key] < SparesWanted(user, p.type, p.id);
        if (worn || spare) {
            if (!worn) ++kept[key];
            keep.push_back(p);
        } else {
            ++_counts.discarded;
        }
    }
    // Replaced only after the loop, which is still walking the old list. References into that list
    // don't survive this.
    user.myEquipList = std::move(keep);
}

std::string CraftingPlayer::Summary() const {
    return fmt::format("crafting: first craft {}, {} items crafted, {} slot changes by auto-equip, {} pieces discarded",
                       _firstCraft < 0 ? std::string("never") : fmt::format("at {:.1f} min", _firstCraft / 60.0),
                       _counts.crafted, _counts.slotChanges, _counts.discarded);
}
