/*
 * Lays out the error popup and shows it with either plain words or text keys. Both ShowError
 * overloads go through one helper, which fills the texts and hangs the caller's callback on the
 * window itself. The OK button therefore only closes the window and knows nothing of the callback.
 */
#include "game/menus/common/UIPopupMessage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/framework/ui/PopupManager.h"
#include "game/framework/ui/PopupWindow.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"

using TrellFramework::Popup::PopupManager;
using TrellFramework::Popup::PopupWindow;
using engine::ui::UiNode;

void UIPopupMessage::RegisterTemplate() {
    engine::ui::UiBuilder::RegisterTemplate(ErrorTemplateId, [](engine::GameObject& root) {
        UiNode card = PopupWindow::Build(engine::ui::UiBuilder::Wrap(&root), "popup.error", 860, 620);
        const engine::ui::UiStyle& s = card.style();
        auto* popup = root.AddComponent<UIPopupMessage>();
        // The title text belongs to the ribbon made by PopupWindow::Build, so it is searched for
        // under "Ribbon"; without a ribbon the title stays unset and SetTexts skips it.
        if (engine::Transform* ribbon = card.rect().Find("Ribbon"))
            popup->txtTitle = ribbon->gameObject().GetComponentInChildren<engine::ui::Text>(true);
        UiNode message = card.Child("Message").Stretch(60, 190, 60, 110);
        message.Text("", s.body.With(40));
        message.text()->SetWrap(true);
        popup->txtMessage = message.text();
        card.Child("Ok").Bottom(50).Size(340, 120).Button(s.primary, engine::text::TextKey("common.ok"), [popup] { popup->ClickOk(); });
    });
}

namespace {

// Both kinds of text reach the popup the same way: plain words, or keys read again on a language change.
template <class Words>
UIPopupMessage* ShowErrorWith(Words title, Words message, std::function<void()> onClosed) {
    // The callback below writes this and moves the arguments out by reference, so it must run
    // during ShowPopup, and only once. Null comes back if it did not run or the popup lacks the
    // component.
    UIPopupMessage* shown = nullptr;
    PopupManager::Instance().ShowPopup(
        UIPopupMessage::ErrorTemplateId, false, false, false, [&](TrellFramework::Popup::PopupBase* popup) {
            shown = popup->GetComponent<UIPopupMessage>();
            // The type of Words picks the SetTexts overload: strings are set as they are, keys are
            // set with their arguments.
            if (shown) shown->SetTexts(std::move(title), std::move(message));
            // Set even when the message component is missing. The assignment replaces any earlier
            // callback, so an empty onClosed leaves none behind.
            if (auto* window = dynamic_cast<PopupWindow*>(popup)) window->onClose = std::move(onClosed);
        });
    return shown;
}

}  // namespace

UIPopupMessage* UIPopupMessage::ShowError(std::string title, std::string message, std::function<void()> onClosed) {
    return ShowErrorWith(std::move(title), std::move(message), std::move(onClosed));
}

UIPopupMessage* UIPopupMessage::ShowError(engine::text::TextKey title, engine::text::TextKey message, std::function<void()> onClosed) {
    return ShowErrorWith(std::move(title), std::move(message), std::move(onClosed));
}

// Key and arguments go to the text together, so the sentence can be put together again from both
// in another language.
void UIPopupMessage::SetTexts(engine::text::TextKey title, engine::text::TextKey message) {
    if (txtTitle) txtTitle->SetTextKey(std::move(title.key), std::move(title.args));
    if (txtMessage) txtMessage->SetTextKey(std::move(message.key), std::move(message.args));
}

void UIPopupMessage::SetTexts(std::string title, std::string message) {
    if (txtTitle) txtTitle->SetText(std::move(title));
    if (txtMessage) txtMessage->SetText(std::move(message));
}

void UIPopupMessage::ClickOk() {
    AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
    if (auto* window = GetComponent<PopupWindow>()) window->Close();
}
