#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/UiNode.h"
#include "game/model/EnumBotTab.h"

#include <functional>
#include <string>

namespace engine::ui {
class Text;
}

class BotUIController;

/// The frame every tab of the bottom menu shares: a navy framed panel in its slot of the tab area, a gold
/// title ribbon, a round close button, and a body for the tab's own content. Each tab builds its panel with
/// Create from its own Build function, which the battle screen builder calls once; the panel starts hidden
/// and the bottom menu shows it when the tab opens.
///
///   TabPanel panel = TabPanel::Create(tabs, bot, EnumBotTab::Upgrade, "Upgrade");
///   auto* tab = panel.root.Add<UITabUpgrade>();
///   panel.OnClose([tab] { tab->Close(); });
///   engine::ui::UiNode list = TabPanel::ScrollList(panel.body);
///   engine::ui::UiNode cell = TabPanel::Cell(list, "Power");
class TabPanel final {
public:
    /// A full panel covers the band above the bottom menu, this many UI units high.
    static constexpr float FullHeight = 760.0f;
    static constexpr float RibbonHeight = 96.0f;
    static constexpr float CloseSize = 120.0f;
    /// Inset of the body from the panel's frame.
    static constexpr float Margin = 28.0f;
    static constexpr float MinCellHeight = 120.0f;

    /// The panel object: the bottom menu's `_botPopup` entry, named as the tab ("Canvas/Tabs/Upgrade").
    engine::ui::UiNode root;
    engine::ui::UiNode ribbon;
    engine::ui::Text* title = nullptr;
    /// The round close button ("Close"); OnClose binds it to the tab's Close.
    engine::ui::UiNode closeButton;
    /// The content area under the ribbon ("Body").
    engine::ui::UiNode body;

    /// Builds the hidden panel of `tab` (named as the tab) under the tab area `tabs` and registers it in the
    /// bottom menu's slot of that tab. An empty `smallSize` gives a full panel; otherwise a centred panel of
    /// that size (the ones that keep the skill deck visible).
    static TabPanel Create(engine::ui::UiNode& tabs, BotUIController& bot, EnumBotTab tab, std::string titleText,
                           engine::Vector2 smallSize = {});

    /// Binds the close button to the tab's Close (which goes back through the tab protocol); the button
    /// also plays the common button sound.
    void OnClose(std::function<void()> close) const;

    /// A vertical scroll list filling `parent`; returns its content ("List/Viewport/Content"), which lays
    /// out its cells top to bottom and grows with them.
    static engine::ui::UiNode ScrollList(engine::ui::UiNode& parent, std::string name = "List", float spacing = 14.0f);
    /// A framed row of a list, as wide as the list and `height` high (at least MinCellHeight).
    static engine::ui::UiNode Cell(engine::ui::UiNode& list, std::string name, float height = 170.0f);

private:
    // The back button closes the open tab the way its close button does.
    BotUIController* _bot = nullptr;
    EnumBotTab _tab = EnumBotTab::None;
};
