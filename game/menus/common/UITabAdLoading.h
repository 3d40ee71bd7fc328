#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
class UiNode;
}  // namespace engine::ui

class BotUIController;

/// The small tab shown when a rewarded advert cannot be shown (no network, nothing loaded). The skill deck
/// stays visible under it.
class UITabAdLoading final : public engine::Component {
public:
    /// The bottom menu it closes through; empty: BotUIController::Instance.
    engine::Ref<BotUIController> botUIController;
    /// Says why: no network, or no advert loaded yet.
    engine::Ref<engine::ui::Text> txtMessage;

    void Close();
    void OnEnable() override;

    /// Its small centred panel in the tab area `tabs`, registered in the bottom menu.
    static UITabAdLoading* Build(engine::ui::UiNode& tabs, BotUIController& bot);
};
