#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
}

class UITabSkill;

/// A slot of the deck shown in the skills tab: takes the dragged skill icon when it is released over it
/// (or a tap while a skill is held, for a mouse without a steady hand). While a drag is under way every slot
/// glows as a target, and the one under the pointer lights up.
class DropItemSlot final : public engine::Component,
                           public engine::ui::IDropHandler,
                           public engine::ui::IPointerEnterHandler,
                           public engine::ui::IPointerExitHandler,
                           public engine::ui::IPointerClickHandler {
public:
    static constexpr float TargetAlpha = 0.6f;
    static constexpr float HoverScale = 1.08f;

    engine::Ref<UITabSkill> uiTabSkill;
    /// The slot 0-3 of the deck.
    int idx = 0;
    /// The glow over the slot while it is a drop target.
    engine::Ref<engine::GameObject> highlight;

    /// Shows or hides the target glow (a drag started or ended).
    void SetTargeted(bool targeted);
    bool IsHovered() const { return _hovered; }

    void OnDrop(engine::ui::PointerEventData& data) override;
    void OnPointerEnter(engine::ui::PointerEventData& data) override;
    void OnPointerExit(engine::ui::PointerEventData& data) override;
    void OnPointerClick(engine::ui::PointerEventData& data) override;
    void OnDisable() override;

private:
    void SetHovered(bool hovered);
    void ApplyLook();

    bool _targeted = false;
    bool _hovered = false;
    engine::anim::Tween _scale;
};
