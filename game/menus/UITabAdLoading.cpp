#include "game/menus/UITabAdLoading.h"

#include "game/menus/BotUIController.h"

void UITabAdLoading::Close() {
    BotUIController* bot = botUIController ? botUIController.get() : BotUIController::Instance();
    if (bot) bot->ToggleTabSkillDeckOpen(EnumBotTab::AdLoading);
}
