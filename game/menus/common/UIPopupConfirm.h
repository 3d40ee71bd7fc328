#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine::ui {
class Text;
}

/// A question with Yes and No ("ConfirmPopup"): Yes runs the answer, then the popup closes; No, the back
/// button and a tap outside only close it.
class UIPopupConfirm final : public engine::Component {
public:
    static constexpr const char* TemplateId = "ConfirmPopup";

    static void RegisterTemplate();
    static UIPopupConfirm* Show(std::string title, std::string message, std::function<void()> onYes);

    engine::Ref<engine::ui::Text> txtTitle;
    engine::Ref<engine::ui::Text> txtMessage;
    std::function<void()> onYes;

    void ClickYes();
    void ClickNo();
};
