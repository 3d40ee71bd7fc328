/*
 * Plays the menus one second per Act, in a fixed order: an offline reward on show is claimed, a
 * button held since the last call is let go, battle-pass steps are claimed, and coins go on
 * upgrades last. Tabs are opened and closed through BotUIController, so the shopping waits while
 * the battle-pass tab is still open. Between calls it keeps the held stat, the claimed item and
 * the counts.
 */
#include "tools/balance_report/MenuPlayer.h"

#include "engine/core/Runtime.h"
#include "game/rules/BattlePassClaim.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/battlepass/UIBattlePassCell.h"
#include "game/menus/battlepass/UITabBattlePass.h"
#include "game/menus/offline/UITabOfflineReward.h"
#include "game/menus/upgrade/UITabUpgrade.h"
#include "game/player/UserData.h"

#include <algorithm>
#include <cstddef>

namespace {

template <class T>
T* Find() {
    return engine::FindObjectOfType<T>(true);
}

/// Opens `tab` through the bottom menu unless it is open; false when it cannot be (a dungeon run).
bool Open(EnumBotTab tab) {
    BotUIController* bot = BotUIController::Instance();
    if (!bot) return false;
    if (bot->CurrentTab() != tab) bot->ToggleTab(tab);
    return bot->CurrentTab() == tab;
}

void CloseIfOpen(EnumBotTab tab) {
    BotUIController* bot = BotUIController::Instance();
    if (bot && bot->CurrentTab() == tab) bot->ToggleTab(tab);
}

}  // namespace

void MenuPlayer::Act(UserData& user) {
    TakeOfflineReward();
    ReleaseHold();
    ClaimBattlePass(user);
    BotUIController* bot = BotUIController::Instance();
    if (bot && bot->CurrentTab() == EnumBotTab::BattlePass) return;  // claiming next second
    BuyUpgrades(user);
}

// Hands the item over once: the id is reset to 0, so a second call before another item is claimed
// returns 0.
int MenuPlayer::TakeClaimedItem() {
    const int item = _claimedItem;
    _claimedItem = 0;
    return item;
}

void MenuPlayer::TakeOfflineReward() {
    BotUIController* bot = BotUIController::Instance();
    if (!bot || bot->CurrentTab() != EnumBotTab::OfflineReward) return;
    if (UITabOfflineReward* tab = Find<UITabOfflineReward>()) {
        tab->ClickClaim();
        ++_counts.offlineRewards;
    }
}

// Ends the press that BuyUpgrades left down, so a hold lasts from one Act to the next; the stat is
// forgotten even when the tab is not found.
void MenuPlayer::ReleaseHold() {
    if (!_held) return;
    if (UITabUpgrade* tab = Find<UITabUpgrade>()) tab->PointerUp(*_held);
    _held.reset();
    CloseIfOpen(EnumBotTab::Upgrade);
}

UpgradePurchase::Stat MenuPlayer::Pick(const UserData& user) const {
    return pick ? pick(user) : UpgradePurchase::Cheapest(user);
}

void MenuPlayer::BuyUpgrades(UserData& user) {
    if (!UpgradePurchase::CanAfford(user, Pick(user)) || !Open(EnumBotTab::Upgrade)) return;
    UITabUpgrade* tab = Find<UITabUpgrade>();
    if (!tab) return;
    // The pick is asked for anew on each pass, since a bought level can change which stat is
    // cheapest. The loop ends when the pick cannot be paid for; a hold leaves by the return
    // instead, with the tab still open for ReleaseHold.
    while (true) {
        const UpgradePurchase::Stat stat = Pick(user);
        if (!UpgradePurchase::CanAfford(user, stat)) break;
        tab->PointerDown(stat);
        // Still the pick after this level, with coins for it: keep the finger on the button.
        if (Pick(user) == stat && UpgradePurchase::CanAfford(user, stat)) {
            _held = stat;
            ++_counts.holds;
            return;
        }
        tab->PointerUp(stat);
        ++_counts.taps;
    }
    CloseIfOpen(EnumBotTab::Upgrade);
}

void MenuPlayer::ClaimBattlePass(UserData& user) {
    if (!BattlePassClaim::CanClaim(user, user.nextBattlePassIdx)) return;
    BotUIController* bot = BotUIController::Instance();
    // As a player does: the tab opens this second, its cells are pressed the next.
    if (!bot || bot->CurrentTab() != EnumBotTab::BattlePass) {
        Open(EnumBotTab::BattlePass);
        return;
    }
    UITabBattlePass* tab = Find<UITabBattlePass>();
    while (tab && BattlePassClaim::CanClaim(user, user.nextBattlePassIdx)) {
        UIBattlePassCell* cell = tab->Cell(user.nextBattlePassIdx);
        if (!cell) break;
        const std::size_t itemsBefore = user.myEquipList.size();
        cell->ClickClaim();
        ++_counts.battlePassClaims;
        // A longer list shows that the step gave an item. The highest myId is taken for it, which
        // relies on later items having higher ids.
        if (user.myEquipList.size() > itemsBefore)
            for (const MyEquipInfo& item : user.myEquipList) _claimedItem = std::max(_claimedItem, item.myId);
    }
    CloseIfOpen(EnumBotTab::BattlePass);
}
