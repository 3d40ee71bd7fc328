#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BotUIController;

/// The small tab shown when a rewarded advert cannot be shown (no network, nothing loaded). The skill deck
/// stays visible under it.
class UITabAdLoading final : public engine::Component {
public:
    /// The bottom menu it closes through; empty: BotUIController::Instance.
    engine::Ref<BotUIController> botUIController;

    void Close();
};
