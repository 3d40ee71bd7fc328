/*
 * Places a UI object from its anchors, pivot, size delta and anchored position, and writes the
 * result as the transform's local position. Setters store a value and go through RectChanged, or
 * ApplyPosition alone when just the place changes; RectChanged then walks down to the children
 * whose place depends on this rectangle. Reads climb the other way: rect() and AnchorReference()
 * ask the parent for its rectangle. A local position set from outside comes back through
 * OnTransformChanged, which recomputes the anchored position.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine::ui {
namespace {

struct ParentRect {
    Vector2 min;
    Vector2 size;
};

// Without a RectTransform parent the result is all zeros, so anchors contribute nothing and the
// local position equals the anchored position.
ParentRect ParentRectOf(const Transform& self) {
    const Transform* p = self.parent();
    if (!p) return {};
    if (const auto* rt = ComponentAs<RectTransform>(p)) {
        UiRect r = rt->rect();
        return {r.min(), r.size()};
    }
    return {};  // a plain transform is a point
}

}  // namespace

RectTransform* RectTransform::Of(const GameObject& object) { return ComponentAs<RectTransform>(&object.transform()); }

void RectTransform::EnsureInit() const {
    if (_initialised) return;
    // Set before placing, so the first placement runs once; it may initialise the parent in turn,
    // through the parent's rect().
    _initialised = true;
    // First touch: the anchored position (zero) decides where the object sits in its parent.
    const_cast<RectTransform*>(this)->ApplyPosition();
}

// The pivot picks a point between the two anchors: anchors 0.2 and 0.6 with pivot 0.25 give 0.3,
// which in a parent starting at -50 and 100 wide is -20.
Vector2 RectTransform::AnchorReference() const {
    ParentRect pr = ParentRectOf(*this);
    Vector2 a{_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
              _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y};
    return {pr.min.x + pr.size.x * a.x, pr.min.y + pr.size.y * a.y};
}

Vector2 RectTransform::anchoredPosition() const {
    EnsureInit();
    return _anchoredPosition;
}

void RectTransform::ApplyPosition() {
    Vector2 ref = AnchorReference();
    Vector3 local = localPosition();
    // Keeps OnTransformChanged from deriving the anchored position back from this very write.
    _applying = true;
    SetLocalPosition({ref.x + _anchoredPosition.x, ref.y + _anchoredPosition.y, local.z});
    _applying = false;
}

void RectTransform::OnTransformChanged() {
    if (_applying) return;
    // A position set before first use counts as the placement; otherwise EnsureInit would later
    // overwrite it from the zero anchored position.
    _initialised = true;
    Vector2 ref = AnchorReference();
    Vector3 local = localPosition();
    _anchoredPosition = {local.x - ref.x, local.y - ref.y};
}

void RectTransform::OnTransformParentChanged(bool worldPositionStays) {
    if (worldPositionStays) {
        // The local position is the one to keep here, so the anchored position is worked out
        // afresh against the new parent.
        OnTransformChanged();
    } else {
        EnsureInit();
        ApplyPosition();
    }
    RectChanged();
}

void RectTransform::RectChanged() {
    ApplyPosition();
    for (int i = 0; i < childCount(); ++i)
        if (auto* child = ComponentAs<RectTransform>(GetChild(i))) child->ParentRectChanged();
}

void RectTransform::ParentRectChanged() {
    if (!_initialised) {
        EnsureInit();
    }
    // With both anchors at one point the size does not depend on the parent, so the children's
    // reference stays put and the walk can stop here.
    const bool stretches = _anchorMin.x != _anchorMax.x || _anchorMin.y != _anchorMax.y;
    ApplyPosition();
    if (stretches)
        for (int i = 0; i < childCount(); ++i)
            if (auto* child = ComponentAs<RectTransform>(GetChild(i))) child->ParentRectChanged();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    EnsureInit();
    _anchorMin = v;
    RectChanged();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    EnsureInit();
    _anchorMax = v;
    RectChanged();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    EnsureInit();
    _anchorMin = min;
    _anchorMax = max;
    RectChanged();
}

void RectTransform::SetPivot(Vector2 v) {
    EnsureInit();
    _pivot = v;
    RectChanged();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    EnsureInit();
    if (v == _sizeDelta) return;  // a layout re-placing what stands still every frame
    _sizeDelta = v;
    RectChanged();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // Must precede the comparison: setting zero on an untouched object returns early, yet still
    // has to be placed.
    EnsureInit();
    if (v == _anchoredPosition) return;  // its place in the parent is kept up to date as the parent changes
    _anchoredPosition = v;
    ApplyPosition();
}

UiRect RectTransform::rect() const {
    EnsureInit();
    // Anchored at a point the size is its own: the parent's rectangle (a walk up the tree) is only read
    // along an axis that stretches.
    float w = _sizeDelta.x;
    float h = _sizeDelta.y;
    if (_anchorMax.x != _anchorMin.x || _anchorMax.y != _anchorMin.y) {
        const ParentRect pr = ParentRectOf(*this);
        w = pr.size.x * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x;
        h = pr.size.y * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y;
    }
    // The origin is the pivot: 100 wide with pivot 0.5 runs from -50 to 50. Nothing clamps the
    // size, so insets larger than the parent make it negative.
    return {-_pivot.x * w, -_pivot.y * h, w, h};
}

Vector2 RectTransform::offsetMin() const {
    EnsureInit();
    return {_anchoredPosition.x - _sizeDelta.x * _pivot.x, _anchoredPosition.y - _sizeDelta.y * _pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    EnsureInit();
    return {_anchoredPosition.x + _sizeDelta.x * (1.0f - _pivot.x),
            _anchoredPosition.y + _sizeDelta.y * (1.0f - _pivot.y)};
}

// Moves the bottom-left corner and leaves the top-right where it is. With size 100, pivot 0.5 and
// position 0, going from -50 to -30 gives size 80 and position 10, so the far edge stays at 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    _sizeDelta -= offset;
    _anchoredPosition += Vector2{offset.x * (1.0f - _pivot.x), offset.y * (1.0f - _pivot.y)};
    RectChanged();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    _sizeDelta += offset;
    _anchoredPosition += Vector2{offset.x * _pivot.x, offset.y * _pivot.y};
    RectChanged();
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    EnsureInit();
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    // Margins 10 and 20 give -30, so a parent 200 wide leaves 170.
    _sizeDelta = {-left - right, -bottom - top};
    _anchoredPosition = {left + _sizeDelta.x * _pivot.x, bottom + _sizeDelta.y * _pivot.y};
    RectChanged();
}

// Solves rect() for the size delta: 150 wide in a parent of 400 with anchors 0.25 and 0.75 needs
// 150 - 200 = -50. A later parent resize changes the size again.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    EnsureInit();
    ParentRect pr = ParentRectOf(*this);
    if (axis == Axis::Horizontal)
        _sizeDelta.x = size - pr.size.x * (_anchorMax.x - _anchorMin.x);
    else
        _sizeDelta.y = size - pr.size.y * (_anchorMax.y - _anchorMin.y);
    RectChanged();
}

void RectTransform::SetSize(Vector2 size) {
    EnsureInit();
    ParentRect pr = ParentRectOf(*this);
    const Vector2 delta{size.x - pr.size.x * (_anchorMax.x - _anchorMin.x), size.y - pr.size.y * (_anchorMax.y - _anchorMin.y)};
    if (delta == _sizeDelta) return;
    _sizeDelta = delta;
    RectChanged();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    UiRect r = rect();
    Matrix2D m = localToWorld();
    // The matrix is two-dimensional, so all four corners share the object's own depth.
    const float z = position().z;
    const Vector2 local[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) {
        Vector2 w = m.Apply(local[i]);
        corners[i] = {w.x, w.y, z};
    }
}

}  // namespace engine::ui
