#pragma once

namespace TrellFramework::Popup {
class PopupLibrary;
}

/// The popup layer of the game scene: a canvas over the battle screen (under the advert) holding the popup
/// library with its dark background, and the popup templates it knows.
class PopupLayerBuilder final {
public:
    static constexpr int kSortingOrder = 1000;

    /// Creates "PopupCanvas" with its library; registers the templates on first use.
    static TrellFramework::Popup::PopupLibrary* Build();
    /// The game's popups: the settings popup and the error popup.
    static void RegisterTemplates();
};
