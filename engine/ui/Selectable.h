#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

namespace engine::render {
class Sprite;
}

namespace engine::ui {

/// Base of the widgets the player presses: interactable switch and the look of its states. The target
/// graphic is tinted (normal, hovered, pressed, disabled) or, when a pressed sprite is set, shows it while
/// pressed. Pressed means held down with the pointer still over it.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    struct Colors {
        Color normal = Color::white();
        Color highlighted = {0.96f, 0.96f, 0.96f, 1};
        Color pressed = {0.78f, 0.78f, 0.78f, 1};
        Color disabled = {0.55f, 0.55f, 0.55f, 0.85f};
    };

    bool interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    /// Interactable itself and not switched off by a canvas group above.
    bool IsInteractable() const;
    bool isPressed() const { return _pointerDown && _pointerInside; }

    Graphic* targetGraphic() const { return _target.get(); }
    void SetTargetGraphic(Graphic* g) { _target = g; }
    const Colors& colors() const { return _colors; }
    void SetColors(const Colors& c) { _colors = c; }
    void SetPressedSprite(const render::Sprite* sprite) { _pressedSprite = sprite; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

protected:
    Selectable() { MarkLateUpdateAsLook(); }
    void ApplyLook();

private:
    bool _interactable = true;
    bool _pointerDown = false;
    bool _pointerInside = false;
    Ref<Graphic> _target;
    Colors _colors;
    const render::Sprite* _pressedSprite = nullptr;
    const render::Sprite* _normalSprite = nullptr;
    bool _showingPressedSprite = false;
};

}  // namespace engine::ui
