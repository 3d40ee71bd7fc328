#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

/// A question before an action ("ConfirmPopup"): Cancel on the left, the action on the right in the action's
/// colour (red when it destroys progress). The action runs its answer, then the popup closes; Cancel, the
/// close button, the back button and a tap outside only close it.
class UIPopupConfirm final : public engine::Component {
public:
    static constexpr const char* TemplateId = "ConfirmPopup";

    /// The two buttons' captions and whether the action throws progress away.
    struct Choice {
        std::string action = "Yes";
        std::string cancel = "No";
        bool destroysProgress = false;
    };

    static void RegisterTemplate();
    static UIPopupConfirm* Show(std::string title, std::string message, std::function<void()> onYes);
    static UIPopupConfirm* Show(std::string title, std::string message, std::function<void()> onYes, Choice choice);

    engine::Ref<engine::ui::Text> txtTitle;
    engine::Ref<engine::ui::Text> txtMessage;
    engine::Ref<engine::ui::Text> txtAction;
    engine::Ref<engine::ui::Text> txtCancel;
    engine::Ref<engine::ui::Image> imgAction;
    engine::Ref<engine::ui::Button> btnAction;
    std::function<void()> onYes;

    void ClickYes();
    void ClickNo();

private:
    void SetChoice(const Choice& choice);
};
