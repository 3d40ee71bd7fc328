/*
 * Lays out the question popup as a template and fills it for each question. Show hands the texts,
 * the look and the answer to the popup inside the set-up callback. A click on either button takes
 * the stored answer away before closing the window, so one Show runs its answer at most once.
 */
#include "game/menus/common/UIPopupConfirm.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/text/Texts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/framework/ui/PopupManager.h"
#include "game/framework/ui/PopupWindow.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"

using TrellFramework::Popup::PopupManager;
using TrellFramework::Popup::PopupWindow;
using engine::ui::UiNode;

namespace {

// Looks the caption up by the child name "Text"; a button without such a child gives null, which
// SetChoice skips over.
engine::ui::Text* LabelOf(UiNode& button) {
    engine::Transform* label = button.rect().Find("Text");
    return label != nullptr ? label->gameObject().GetComponent<engine::ui::Text>() : nullptr;
}

}  // namespace

void UIPopupConfirm::RegisterTemplate() {
    engine::ui::UiBuilder::RegisterTemplate(TemplateId, [](engine::GameObject& root) {
        UiNode card = PopupWindow::Build(engine::ui::UiBuilder::Wrap(&root), "", 900, 760);
        const engine::ui::UiStyle& s = card.style();
        auto* confirm = root.AddComponent<UIPopupConfirm>();
        if (engine::Transform* ribbon = card.rect().Find("Ribbon/Text"))
            confirm->txtTitle = ribbon->gameObject().GetComponent<engine::ui::Text>();
        UiNode message = card.Child("Message").Stretch(60, 200, 60, 110).Text("", s.body);
        message.text()->SetRichText(true);
        message.text()->SetWrap(true);
        confirm->txtMessage = message.text();
        UiNode no = card.Child("No").Anchor({0.5f, 0}).Pos(-200, 50).Size(360, 120);
        no.Button(s.secondary, "No", [confirm] { confirm->ClickNo(); });
        confirm->txtCancel = LabelOf(no);
        UiNode yes = card.Child("Yes").Anchor({0.5f, 0}).Pos(200, 50).Size(360, 120);
        yes.Button(s.primary, "Yes", [confirm] { confirm->ClickYes(); });
        confirm->txtAction = LabelOf(yes);
        confirm->imgAction = yes.image();
        confirm->btnAction = yes.button();
    });
}

// The default captions are read here, in the language of the moment, and passed on as plain
// strings, so they do not follow a later language change.
UIPopupConfirm* UIPopupConfirm::Show(std::string title, std::string message, std::function<void()> onYes) {
    return Show(std::move(title), std::move(message), std::move(onYes),
                Choice{engine::text::Texts::Get("common.yes"), engine::text::Texts::Get("common.no"), false});
}

UIPopupConfirm* UIPopupConfirm::Show(std::string title, std::string message, std::function<void()> onYes,
                                     Choice choice) {
    // Filled in by the callback through a reference, as are the moved texts, so the set-up has to
    // run before ShowPopup returns. It stays null when the callback does not run or the popup has
    // no UIPopupConfirm.
    UIPopupConfirm* shown = nullptr;
    PopupManager::Instance().ShowPopup(TemplateId, false, false, false, [&](TrellFramework::Popup::PopupBase* popup) {
        shown = popup->GetComponent<UIPopupConfirm>();
        if (!shown) return;
        if (shown->txtTitle) shown->txtTitle->SetText(std::move(title));
        if (shown->txtMessage) shown->txtMessage->SetText(std::move(message));
        shown->SetChoice(choice);
        shown->onYes = std::move(onYes);
    });
    return shown;
}

// Takes label colour, outline, sprite and pressed sprite from one style so that they match. Both
// cases write every part, so whichever look the button had before is fully replaced.
void UIPopupConfirm::SetChoice(const Choice& choice) {
    const engine::ui::UiStyle& style = engine::ui::UiStyle::Default();
    const engine::ui::ButtonStyle& look = choice.destroysProgress ? style.danger : style.primary;
    if (txtAction) {
        txtAction->SetText(choice.action);
        txtAction->SetColor(look.label.color);
        txtAction->SetOutline(look.label.outlineColor, look.label.outlineWidth);
    }
    if (txtCancel) txtCancel->SetText(choice.cancel);
    if (imgAction) imgAction->SetSprite(look.sprite);
    if (btnAction) btnAction->SetPressedSprite(engine::render::SpriteAtlas::Get(look.pressedSprite));
}

void UIPopupConfirm::ClickYes() {
    AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
    // Closed first: the answer may open a popup of its own, or start the game scene again.
    auto answer = std::move(onYes);
    // A moved-from std::function has no guaranteed state; the explicit null ensures that a second
    // click finds nothing to run.
    onYes = nullptr;
    if (auto* window = GetComponent<PopupWindow>()) window->Close();
    // Works on the local copy alone: after Close, no member of this component is touched.
    if (answer) answer();
}

void UIPopupConfirm::ClickNo() {
    AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
    // Dropping the answer also releases whatever it captured, without running it.
    onYes = nullptr;
    if (auto* window = GetComponent<PopupWindow>()) window->Close();
}
