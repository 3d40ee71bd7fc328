#pragma once

#include "game/model/EnumBotTab.h"

#include <span>
#include <string>
#include <string_view>

namespace engine::ui {
class UiNode;
}

class BotUIController;
class UserData;

/// The registry of the bottom menu's tabs: one descriptor per tab, in the order their panels are built. The
/// controller's arrays, the bottom menu's buttons (laid out from their count), the locks and the way a tab
/// closes all follow from it: a new tab is a new enumerator and name (EnumBotTab.h), its panel and one row.
class BotTabs final {
public:
    using Builder = void (*)(engine::ui::UiNode& tabs, BotUIController& bot);

    struct Tab {
        EnumBotTab id;
        /// Builds the tab's panel in the tab area.
        Builder build;
        /// The bottom-menu button's icon and caption (a text-table key); an empty icon: the tab has no
        /// button (it opens from elsewhere).
        std::string_view icon;
        std::string_view caption;
        /// 0: open from the start; otherwise the button stays locked until the player has passed this stage.
        int unlockStage;
        /// The locked button's caption (a text-table key naming the stage that opens it).
        std::string_view lockedCaption;
        /// Opens with the skill deck still shown, and closes the same way.
        bool overSkillDeck;
    };

    /// Every tab, in build order.
    static std::span<const Tab> All();
    static const Tab& Of(EnumBotTab id);

    /// The player has passed the tab's unlock stage (always for a tab without one; never without a record
    /// for one with).
    static bool IsUnlocked(const UserData* user, const Tab& tab);
    /// The settings key marking that the tabs of this unlock stage have shown their unlock effect.
    static std::string FirstUnlockKey(int unlockStage);
};
