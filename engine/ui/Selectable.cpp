/*
 * Records whether the pointer is down and inside, and shows that state on a target graphic by tint
 * or sprite. The pointer handlers update their flag and then call ApplyLook. LateUpdate calls it
 * again, so a change to the switch, the colours or a canvas group shows without a pointer event.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine::ui {

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::Awake() {
    // A target assigned before Awake is kept.
    if (!_target) _target = gameObject().GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) {
    _pointerDown = true;
    ApplyLook();
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pointerDown = false;
    ApplyLook();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    ApplyLook();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    ApplyLook();
}

void Selectable::OnDisable() {
    // Cleared so that a widget enabled again doesn't start out pressed or hovered.
    _pointerDown = _pointerInside = false;
    ApplyLook();
}

// The look follows the interactable state for the eye only (marked so: undrawn frames leave it to the
// next drawing).
void Selectable::LateUpdate() { ApplyLook(); }

void Selectable::ApplyLook() {
    Graphic* g = _target.get();
    if (!g) return;
    const bool interactable = IsInteractable();
    // Sliding off while held ends the pressed look, and sliding back restores it.
    const bool pressed = interactable && isPressed();
    auto* image = ComponentAs<Image>(g);
    if (image && _pressedSprite) {
        // The flag limits the swap to the change of state; otherwise the next frame would save the
        // pressed sprite as the normal one.
        if (pressed && !_showingPressedSprite) {
            _normalSprite = image->sprite();
            image->SetSprite(_pressedSprite);
            _showingPressedSprite = true;
        } else if (!pressed && _showingPressedSprite) {
            image->SetSprite(_normalSprite);
            _showingPressedSprite = false;
        }
        g->SetStateTint(interactable ? _colors.normal : _colors.disabled);
        return;
    }
    if (!interactable)
        g->SetStateTint(_colors.disabled);
    else if (pressed)
        g->SetStateTint(_colors.pressed);
    else if (_pointerInside && !_pointerDown)
        g->SetStateTint(_colors.highlighted);
    else
        g->SetStateTint(_colors.normal);
}

}  // namespace engine::ui
