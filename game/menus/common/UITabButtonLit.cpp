/*
 * Lifts and enlarges the icon on enabling and undoes both on disabling.
 */
#include "game/menus/common/UITabButtonLit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

// Moves by a difference, so the icon's own place is kept: y 10 goes to 24 and back to 10. _raised
// pairs each lift with one drop; otherwise repeats would make it drift.
void UITabButtonLit::Move(float dy) {
    if (auto* rect = engine::ui::RectTransform::Of(icon->gameObject())) {
        engine::Vector2 p = rect->anchoredPosition();
        rect->SetAnchoredPosition({p.x, p.y + dy});
    }
}

void UITabButtonLit::OnEnable() {
    if (!icon || _raised) return;
    Move(RaiseUnits);
    icon->SetLocalScale({IconScale, IconScale, 1});
    _raised = true;
}

void UITabButtonLit::OnDisable() {
    if (!icon || !_raised) return;
    Move(-RaiseUnits);
    icon->SetLocalScale({1, 1, 1});
    _raised = false;
}
