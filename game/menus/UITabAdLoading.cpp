/*
 * Picks the tab's message by whether the device is offline, and closes the tab through the bottom
 * menu.
 */
#include "game/menus/UITabAdLoading.h"

#include "engine/ui/Text.h"
#include "game/menus/BotUIController.h"
#include "game/player/UtilityFunctions.h"

void UITabAdLoading::OnEnable() {
    if (!txtMessage) return;
    txtMessage->SetText(UtilityFunctions::IsOffline() ? "No network connection.\nAdverts need the internet."
                                                      : "No advert is ready yet.\nPlease try again in a moment.");
}

void UITabAdLoading::Close() {
    // A wired menu wins over the shared instance; with neither, nothing happens.
    BotUIController* bot = botUIController ? botUIController.get() : BotUIController::Instance();
    if (bot) bot->ToggleTabSkillDeckOpen(EnumBotTab::AdLoading);
}
