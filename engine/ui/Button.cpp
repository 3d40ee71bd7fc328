#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    _pressFired = IsInteractable();
    if (_pressFired) onPress.Invoke();
}

void Button::OnPointerUp(PointerEventData& data) {
    Selectable::OnPointerUp(data);
    // A release always pairs with the press it ends, even if the button was disabled meanwhile.
    if (_pressFired) onRelease.Invoke();
    _pressFired = false;
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable() && isActiveAndEnabled()) onClick.Invoke();
}

}  // namespace engine::ui
