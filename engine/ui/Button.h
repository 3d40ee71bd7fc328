#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

/// A press-and-release button. onPress runs on pointer down, onRelease on pointer up (hold-to-repeat
/// buttons use the pair), onClick on release over the button when no drag started. None runs while the
/// button is not interactable.
class Button final : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;
    UiEvent<> onPress;
    UiEvent<> onRelease;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

private:
    bool _pressFired = false;
};

}  // namespace engine::ui
