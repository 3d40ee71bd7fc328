/*
 * Holds the fixed table of the bottom menu's tabs and answers lookups on it. A compile-time check
 * ties the table to EnumBotTab, so Of finds a row for every defined tab except None. The unlock
 * test combines a row's stage with the player's record, and FirstUnlockKey names the setting that
 * remembers a stage's unlock effect.
 */
#include "game/menus/common/BotTabs.h"

#include "engine/core/ProgrammingError.h"

#include "game/menus/battlepass/UITabBattlePass.h"
#include "game/menus/common/UITabAdLoading.h"
#include "game/menus/craft/UITabCraft.h"
#include "game/menus/craft/UITabLegendItem.h"
#include "game/menus/dungeons/UITabDungeon.h"
#include "game/menus/dungeons/UITabDungeonReward.h"
#include "game/menus/equipment/UITabEquip.h"
#include "game/menus/equipment/UITabInventory.h"
#include "game/menus/offline/UITabOfflineReward.h"
#include "game/menus/rebirth/UITabRebirth.h"
#include "game/menus/skills/UITabSkill.h"
#include "game/menus/upgrade/UITabUpgrade.h"
#include "game/player/UserData.h"

#include <fmt/format.h>

#include <array>

namespace {

// Gives each panel class's static Build the one function-pointer type the table stores, and drops
// whatever that Build returns.
template <class T>
void Build(engine::ui::UiNode& tabs, BotUIController& bot) {
    T::Build(tabs, bot);
}

using Tab = BotTabs::Tab;
using E = EnumBotTab;

// Build order is sibling order (a later panel draws over an earlier one) and update order: keep it.
constexpr std::array<Tab, BotTabCount> Tabs{{
    {E::AdLoading, &Build<UITabAdLoading>, "", "", 0, "", true},
    {E::Upgrade, &Build<UITabUpgrade>, "icons/tab_upgrade", "menu.upgrade", 0, "", false},
    {E::OfflineReward, &Build<UITabOfflineReward>, "", "", 0, "", true},
    {E::BattlePass, &Build<UITabBattlePass>, "", "", 0, "", false},
    {E::Skill, &Build<UITabSkill>, "icons/tab_skill", "menu.skill", 20, "menu.skill_locked", false},
    {E::Dungeon, &Build<UITabDungeon>, "icons/tab_dungeon", "menu.dungeon", 20, "menu.dungeon_locked", false},
    {E::DungeonReward, &Build<UITabDungeonReward>, "", "", 0, "", false},
    {E::Rebirth, &Build<UITabRebirth>, "", "", 0, "", false},
    {E::Craft, &Build<UITabCraft>, "icons/tab_craft", "menu.craft", 10, "menu.craft_locked", false},
    {E::LegendItem, &Build<UITabLegendItem>, "", "", 0, "", false},
    {E::Equipment, &Build<UITabEquip>, "icons/tab_equipment", "menu.equipment", 0, "", false},
    {E::Inventory, &Build<UITabInventory>, "", "", 0, "", false},
}};

// The table has BotTabCount rows, so if each id is defined, is not None and appears once, no tab
// can be missing. A second Craft row would find its counter already at 1 and fail the build.
// IsDefined is tested first because the id is then used as an index.
constexpr bool EveryTabOnce() {
    std::array<int, BotTabCount> seen{};
    for (const Tab& tab : Tabs) {
        const auto i = static_cast<std::size_t>(tab.id);
        if (!IsDefined(tab.id) || tab.id == E::None || seen[i]++ != 0) return false;
    }
    return true;
}
static_assert(EveryTabOnce(), "one descriptor per tab of EnumBotTab");

}  // namespace

std::span<const BotTabs::Tab> BotTabs::All() { return Tabs; }

const BotTabs::Tab& BotTabs::Of(EnumBotTab id) {
    for (const Tab& tab : Tabs)
        if (tab.id == id) return tab;
    // Reached for None or a value outside the enum. The first row is returned only because a
    // reference needs something to refer to.
    engine::ProgrammingError("a tab outside EnumBotTab");
    return Tabs.front();
}

bool BotTabs::IsUnlocked(const UserData* user, const Tab& tab) {
    if (tab.unlockStage <= 0) return true;
    if (user == nullptr) return false;
    // The record keeps a lasting mark for each unlock stage it knows; a rebirth does not take it back.
    if (tab.unlockStage == 10) return user->isOverStage10;
    if (tab.unlockStage == 20) return user->isOverStage20;
    if (tab.unlockStage == 30) return user->isOverStage30;
    // A stage without a lasting mark needs a strictly higher best stage: an unlock stage of 15
    // opens at 16, not at 15.
    return user->StageNumMax() > tab.unlockStage;
}

// 10 gives "Stage11First" and 20 gives "Stage21First", matching the controller's constants. The
// key is stored in the preferences, so a changed format would play the unlock effects again.
std::string BotTabs::FirstUnlockKey(int unlockStage) { return fmt::format("Stage{}First", unlockStage + 1); }
