#pragma once

#include "game/services/IDesktopNotifier.h"

#include <memory>

/// The notification service of the platform the game runs on: `notify-send` on the desktop, the browser's
/// Notification API in the page (where the player allowed it; else none is shown).
class SystemNotifier final {
public:
    static std::unique_ptr<IDesktopNotifier> Make();
};
