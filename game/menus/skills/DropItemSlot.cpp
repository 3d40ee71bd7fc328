/*
 * Turns pointer events over a deck slot into a SetDrop call on the skills tab, and draws the
 * slot's glow and hover growth. A drop and a tap both end in SetDrop with this slot's idx.
 * SetTargeted and SetHovered change the two flags, and ApplyLook redraws the slot from them.
 */
#include "game/menus/skills/DropItemSlot.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "game/menus/skills/DragDrop.h"
#include "game/menus/skills/UITabSkill.h"

void DropItemSlot::OnDrop(engine::ui::PointerEventData& data) {
    // Cleared before the checks, so a refused drop leaves the slot unlit too.
    SetHovered(false);
    if (!uiTabSkill || !data.pointerDrag || !uiTabSkill->IsDragging()) return;
    // The dragged object may be something else, such as the list a skill cell hands its drag to.
    if (data.pointerDrag->GetComponent<DragDrop>() == nullptr) return;
    uiTabSkill->SetDrop(idx);
}

void DropItemSlot::OnPointerClick(engine::ui::PointerEventData&) {
    // A tap on a slot while a skill is held places it, as a drop would.
    if (uiTabSkill && uiTabSkill->IsHoldingSkill()) uiTabSkill->SetDrop(idx);
}

void DropItemSlot::OnPointerEnter(engine::ui::PointerEventData& data) {
    if (data.dragging && uiTabSkill && uiTabSkill->IsDragging()) SetHovered(true);
}

void DropItemSlot::OnPointerExit(engine::ui::PointerEventData&) { SetHovered(false); }

void DropItemSlot::SetTargeted(bool targeted) {
    _targeted = targeted;
    if (!targeted) _hovered = false;
    ApplyLook();
}

void DropItemSlot::SetHovered(bool hovered) {
    if (_hovered == hovered) return;
    // Hover needs targeting: on an untargeted slot the flag stays false.
    _hovered = hovered && _targeted;
    ApplyLook();
}

void DropItemSlot::ApplyLook() {
    if (highlight) {
        highlight->SetActive(_targeted);
        if (auto* glow = highlight->GetComponent<engine::ui::Image>()) {
            engine::Color c = glow->color();
            c.a = _hovered ? 1.0f : TargetAlpha;
            glow->SetColor(c);
        }
    }
    // The previous scale tween must stop first, or two would drive the same transform.
    _scale.Kill();
    if (gameObject().activeInHierarchy())
        _scale = engine::anim::DOScale(transform(), _hovered ? HoverScale : 1.0f, 0.08f);
    else
        transform().SetLocalScale(engine::Vector3::one());
}

void DropItemSlot::OnDisable() {
    _scale.Kill();
    _targeted = false;
    _hovered = false;
    transform().SetLocalScale(engine::Vector3::one());
    if (highlight) highlight->SetActive(false);
}
