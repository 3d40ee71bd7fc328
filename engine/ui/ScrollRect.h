#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

#include <memory>

namespace engine::ui {

class ScrollPicture;

/// A scroll view: its content moves inside the viewport (which should carry a RectMask2D) by dragging, with
/// inertia after release, by the wheel, and springs back when pulled past its ends (Elastic) or stops at
/// them (Clamped). A content smaller than the viewport rests at its pivot's side.
class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    UiEvent<Vector2> onValueChanged;

    ScrollRect();
    ~ScrollRect() override;

    /// While the content moves its cells are drawn from one picture of them (ScrollPicture); on unless set.
    void SetPictureWhileScrolling(bool on);
    ScrollPicture* picture() const { return _picture.get(); }

    void SetContent(RectTransform* content) { _content = content; }
    RectTransform* content() const { return _content.get(); }
    /// Defaults to this object's own rectangle.
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    RectTransform* viewport() const;
    bool horizontal() const { return _horizontal; }
    void SetHorizontal(bool v) { _horizontal = v; }
    bool vertical() const { return _vertical; }
    void SetVertical(bool v) { _vertical = v; }
    MovementType movementType() const { return _movementType; }
    void SetMovementType(MovementType m) { _movementType = m; }
    bool inertia() const { return _inertia; }
    void SetInertia(bool v) { _inertia = v; }
    /// Fraction of velocity kept after one second.
    void SetDecelerationRate(float v) { _decelerationRate = v; }
    /// UI units per wheel line.
    void SetScrollSensitivity(float v) { _scrollSensitivity = v; }
    Vector2 velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }
    bool isDragging() const { return _dragging; }

    /// 0 = left / bottom, 1 = right / top.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 p);
    Vector2 PointerLocal(const PointerEventData& data) const;

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = false;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 60.0f;
    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Vector2 _prevPosition;
    bool _hasPrev = false;
    std::unique_ptr<ScrollPicture> _picture;
};

}  // namespace engine::ui
