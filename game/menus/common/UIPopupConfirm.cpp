#include "game/menus/common/UIPopupConfirm.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/framework/ui/PopupManager.h"
#include "game/framework/ui/PopupWindow.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"

using TrellFramework::Popup::PopupManager;
using TrellFramework::Popup::PopupWindow;
using engine::ui::UiNode;

void UIPopupConfirm::RegisterTemplate() {
    engine::ui::UiBuilder::RegisterTemplate(TemplateId, [](engine::GameObject& root) {
        UiNode card = PopupWindow::Build(engine::ui::UiBuilder::Wrap(&root), "", 860, 620);
        const engine::ui::UiStyle& s = card.style();
        auto* confirm = root.AddComponent<UIPopupConfirm>();
        if (engine::Transform* ribbon = card.rect().Find("Ribbon/Text"))
            confirm->txtTitle = ribbon->gameObject().GetComponent<engine::ui::Text>();
        confirm->txtMessage = card.Child("Message").Stretch(60, 200, 60, 110).Text("", s.body).text();
        card.Child("Yes").Anchor({0.5f, 0}).Pos(-190, 50).Size(340, 120).Button(s.primary, "Yes", [confirm] { confirm->ClickYes(); });
        card.Child("No").Anchor({0.5f, 0}).Pos(190, 50).Size(340, 120).Button(s.secondary, "No", [confirm] { confirm->ClickNo(); });
    });
}

UIPopupConfirm* UIPopupConfirm::Show(std::string title, std::string message, std::function<void()> onYes) {
    UIPopupConfirm* shown = nullptr;
    PopupManager::Instance().ShowPopup(TemplateId, false, false, false, [&](TrellFramework::Popup::PopupBase* popup) {
        shown = popup->GetComponent<UIPopupConfirm>();
        if (!shown) return;
        if (shown->txtTitle) shown->txtTitle->SetText(std::move(title));
        if (shown->txtMessage) shown->txtMessage->SetText(std::move(message));
        shown->onYes = std::move(onYes);
    });
    return shown;
}

void UIPopupConfirm::ClickYes() {
    AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
    // Closed first: the answer may open a popup of its own, or start the game scene again.
    auto answer = std::move(onYes);
    onYes = nullptr;
    if (auto* window = GetComponent<PopupWindow>()) window->Close();
    if (answer) answer();
}

void UIPopupConfirm::ClickNo() {
    AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
    onYes = nullptr;
    if (auto* window = GetComponent<PopupWindow>()) window->Close();
}
