/*
 * Builds the popup canvas: the library component on its root, a full-screen background that passes
 * taps to the library, and the list of templates the library can open. Templates must be
 * registered before that list is filled, so Build registers them itself when needed.
 */
#include "game/scenes/PopupLayerBuilder.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "game/framework/ui/PopupLibrary.h"
#include "game/menus/common/UIPopupMessage.h"
#include "game/menus/settings/UIPopupSetting.h"
#include "game/menus/settings/UISaveTransferRows.h"

using TrellFramework::Popup::PopupLibrary;

void PopupLayerBuilder::RegisterTemplates() {
    UIPopupSetting::RegisterTemplate();
    UIPopupMessage::RegisterTemplate();
    UISaveTransferRows::RegisterTemplates();
}

PopupLibrary* PopupLayerBuilder::Build() {
    // The settings template stands for all of them: if it is registered, the others are taken to
    // be too.
    if (!engine::PrefabRegistry::Contains(UIPopupSetting::TemplateId)) RegisterTemplates();

    engine::ui::UiNode root = engine::ui::UiBuilder::Canvas("PopupCanvas");
    root.Get<engine::ui::Canvas>()->SetSortingOrder(kSortingOrder);
    auto* library = root.Add<PopupLibrary>();

    // Black, faded in and out by the library; while shown it takes every tap meant for the screen below.
    engine::ui::UiNode background = root.Child("PopupBackground").Stretch().Fill(engine::Color{0, 0, 0, 0});
    auto* button = background.Add<engine::ui::Button>();
    // The raw pointer holds because the button sits on a child of the library's own object.
    button->onClick.AddListener([library] { library->ClickBackground(); });
    background.image()->SetEnabled(false);
    library->PopupBackground = background.image();

    // An id without a registered template is left out. The save transfer rows are registered but
    // not listed here.
    for (const char* id : {PopupLibrary::ErrorPopup, UIPopupSetting::TemplateId})
        if (const engine::Prefab* prefab = engine::PrefabRegistry::Find(id)) library->popupTemplates.push_back(prefab);
    return library;
}
