#pragma once

#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UiRect.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

enum class Axis { Horizontal, Vertical };

/// The placement of a UI object inside its parent's rectangle: anchors (0..1 of the parent), a pivot (0..1 of
/// itself), a size added to the anchored span, and the pivot's offset from the anchors. UI units: one world
/// unit is 100 of them. The local position follows from these and stays in step with them both ways: game
/// code may set localPosition directly, and a parent's resize moves its children as their anchors say.
class RectTransform final : public Transform {
public:
    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    Vector2 anchoredPosition() const;

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    /// Stretches over the whole parent, inset by the given margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    /// Edge offsets from the anchors: bottom-left and top-right corners.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);

    /// The rectangle in local space, relative to the pivot.
    UiRect rect() const;
    Vector2 size() const { return rect().size(); }
    /// Makes the rectangle this size along `axis`, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetSize(Vector2 size);

    /// World corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;

    /// The object's RectTransform, or nullptr when it has a plain Transform.
    static RectTransform* Of(const GameObject& object);

protected:
    void OnTransformChanged() override;
    void OnTransformParentChanged(bool worldPositionStays) override;

private:
    void EnsureInit() const;
    Vector2 AnchorReference() const;  // in the parent's local space
    void ApplyPosition();             // local position from the anchored position
    void RectChanged();               // own rectangle changed: move self and children
    void ParentRectChanged();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    mutable Vector2 _anchoredPosition{};
    mutable bool _initialised = false;
    bool _applying = false;
};

}  // namespace engine::ui
