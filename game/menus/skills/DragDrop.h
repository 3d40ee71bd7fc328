#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/EventHandlers.h"

#include <string_view>

namespace engine::ui {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine::ui

class UITabSkill;

/// The skill icon the player drags from the skills tab's drag layer onto a deck slot. While dragged it
/// stays under the pointer, lifts and fades a little and lets presses through, so the slot under the
/// finger receives the drop; released anywhere else it glides back to its place.
class DragDrop final : public engine::Component,
                       public engine::ui::IBeginDragHandler,
                       public engine::ui::IDragHandler,
                       public engine::ui::IEndDragHandler {
public:
    static constexpr float DragAlpha = 0.6f;
    static constexpr float LiftScale = 1.15f;
    static constexpr float ReturnSeconds = 0.18f;

    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::ui::Image> image;
    engine::Ref<UITabSkill> uiTabSkill;
    engine::Ref<engine::ui::RectTransform> rectTransform;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    /// Declared for the layout; the icon always rests at its layer's origin.
    engine::Vector2 defaultPosition;

    /// Shows the icon with `artId` at rest, solid and pressable, and not yet dragging.
    void SetData(std::string_view artId);
    void Hide();
    /// Takes over a drag that began elsewhere (a cell of the skills grid): the icon jumps under the pointer
    /// and follows it; released off a slot, the hold is given up rather than left waiting.
    void TakeOver(engine::ui::PointerEventData& data);

    void Awake() override;
    void OnDisable() override;
    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnEndDrag(engine::ui::PointerEventData& data) override;

private:
    /// A screen point in the icon's parent space (what its position is measured in).
    engine::Vector2 ParentLocal(engine::Vector2 screen) const;
    void Rest();

    /// Icon position minus pointer position at the press, so the icon keeps its grip under the finger.
    engine::Vector2 _grab;
    engine::anim::Tween _return;
    engine::anim::Tween _lift;
    bool _fromGrid = false;
};
