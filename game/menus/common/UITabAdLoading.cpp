/*
 * Builds a small tab with a message and two ways out, the panel's own close and an OK button,
 * which both lead to Close. The message is chosen anew each time the tab is enabled.
 */
#include "game/menus/common/UITabAdLoading.h"

#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/common/TabPanel.h"
#include "game/player/UtilityFunctions.h"

void UITabAdLoading::OnEnable() {
    // Build sets txtMessage after adding the component, so an enabling before that has no text to
    // fill.
    if (!txtMessage) return;
    txtMessage->SetTextKey(UtilityFunctions::IsOffline() ? "ad.no_network" : "ad.not_ready");
}

void UITabAdLoading::Close() {
    // Closing is a toggle asked of the bottom menu, not a deactivation here; with no menu to ask,
    // nothing happens.
    BotUIController* bot = botUIController.get();
    if (bot) bot->ToggleTabSkillDeckOpen(EnumBotTab::AdLoading);
}

UITabAdLoading* UITabAdLoading::Build(engine::ui::UiNode& tabs, BotUIController& bot) {
    const auto& style = tabs.style();
    TabPanel panel = TabPanel::Create(tabs, bot, EnumBotTab::AdLoading, "ad.title", {820, 560});
    auto* tab = panel.root.Add<UITabAdLoading>();
    panel.OnClose([tab] { tab->Close(); });
    tab->botUIController = &bot;
    panel.body.Child("Icon").Top(0).Size(110, 110).Image("icons/timer").NoHits();
    engine::ui::UiNode message = panel.body.Child("Message").Top(120).Size(740, 130);
    message.Text("", style.body);
    message.text()->SetWrap(true);
    tab->txtMessage = message.text();
    panel.body.Child("Ok").Bottom(0).Size(340, 120).Button(style.primary, engine::text::TextKey("common.ok"), [tab] { tab->Close(); });
    return tab;
}
