#pragma once

#include "engine/core/Input.h"
#include "engine/core/Prefab.h"
#include "engine/ui/UiBuilder.h"
#include "game/framework/ui/BackButtonHandler.h"
#include "game/framework/ui/PopupLibrary.h"
#include "game/framework/ui/PopupManager.h"
#include "game/framework/ui/PopupWindow.h"
#include "game/scenes/PopupLayerBuilder.h"
#include "tests/support/UiTestSupport.h"

#include <string>

namespace test {

/// The real popup layer on a bare UI runtime, with the back button started and popup templates of any name
/// (the name is what the back button reads).
struct PopupFixture {
    PopupFixture() {
        library = PopupLayerBuilder::Build();
        back = TrellFramework::BackButtonHandler::Instance();
        back->StartBackButtonEvent();
        ui.Tick();
    }

    /// A plain popup window template named `id`; `ignoreBack` makes the back button skip it.
    static void RegisterPopup(const std::string& id, bool ignoreBack = false) {
        engine::ui::UiBuilder::RegisterTemplate(id, [ignoreBack](engine::GameObject& root) {
            TrellFramework::Popup::PopupWindow::Build(engine::ui::UiBuilder::Wrap(&root), "Test", 600, 400);
            root.GetComponent<TrellFramework::Popup::PopupWindow>()->ignoreBackButton = ignoreBack;
        });
    }

    TrellFramework::Popup::PopupWindow* Show(const std::string& id, bool wait = false) {
        return TrellFramework::Popup::PopupManager::Instance().ShowPopup<TrellFramework::Popup::PopupWindow>(id, wait);
    }
    TrellFramework::Popup::PopupBase* Active() const {
        return TrellFramework::Popup::PopupManager::Instance().GetActivePopup();
    }
    void PressBack() {
        engine::Input::PushBackReleased();
        ui.Tick();
    }
    /// A tap at a screen point (reference pixels, y down).
    void TapAt(float x, float y) {
        engine::Input::PushPointer({engine::PointerPhase::Down, {x, y}});
        ui.Tick();
        engine::Input::PushPointer({engine::PointerPhase::Up, {x, y}});
        ui.Tick();
    }
    void Advance(float seconds) { ui.Tick(static_cast<int>(seconds * 60.0f + 0.5f)); }

    UiRuntime ui;
    TrellFramework::Popup::PopupLibrary* library = nullptr;
    TrellFramework::BackButtonHandler* back = nullptr;
};

}  // namespace test
