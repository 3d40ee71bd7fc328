#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/text/TextKey.h"

#include <functional>
#include <string>

namespace engine::ui {
class Text;
}

/// A popup with a title, a message and an OK button: the "ErrorPopup" template. The back button closes it
/// even when it asks to be skipped, as it does for every error popup.
class UIPopupMessage final : public engine::Component {
public:
    static constexpr const char* ErrorTemplateId = "ErrorPopup";

    static void RegisterTemplate();
    /// Shows an error popup over whatever is on screen (the covered popup comes back when it closes).
    /// `onClosed` runs when it closes, by OK, the back button or a tap outside. Null without a popup layer.
    static UIPopupMessage* ShowError(std::string title, std::string message, std::function<void()> onClosed = {});
    /// The same with the texts by key, read again when the language changes.
    static UIPopupMessage* ShowError(engine::text::TextKey title, engine::text::TextKey message, std::function<void()> onClosed = {});

    engine::Ref<engine::ui::Text> txtTitle;
    engine::Ref<engine::ui::Text> txtMessage;

    void SetTexts(std::string title, std::string message);
    void SetTexts(engine::text::TextKey title, engine::text::TextKey message);
    void ClickOk();
};
