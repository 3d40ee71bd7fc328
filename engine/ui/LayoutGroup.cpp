/*
 * Drives a layout pass and supplies the helpers for it. Rebuild collects the children that take
 * part, lets their own groups lay out first, then hands the list to the derived class's Arrange.
 * The frame stamp keeps LateUpdate from repeating a pass already made this frame.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void LayoutGroup::LateUpdate() {
    if (_builtFrame != Time::frameCount) Rebuild();
}

void LayoutGroup::Rebuild() {
    _builtFrame = Time::frameCount;
    RectTransform* self = RectTransform::Of(gameObject());
    if (!self) return;
    std::vector<RectTransform*> children = LayoutChildren();
    // Inner groups go first because their pass may resize the child, and Arrange needs the final
    // sizes. The call recurses, so a chain of nested groups is laid out from the innermost
    // outwards.
    for (RectTransform* c : children)
        for (LayoutGroup* inner : c->gameObject().GetComponents<LayoutGroup>())
            if (inner->isActiveAndEnabled()) inner->Rebuild();
    Arrange(*self, children);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (const auto& child : gameObject().children()) {
        if (!child->activeSelf()) continue;
        RectTransform* rt = RectTransform::Of(*child);
        if (!rt) continue;
        if (auto* e = child->GetComponent<LayoutElement>(); e && e->ignoreLayout()) continue;
        out.push_back(rt);
    }
    return out;
}

Vector2 LayoutGroup::ChildSize(RectTransform& child) {
    Vector2 s = child.size();
    if (auto* e = child.gameObject().GetComponent<LayoutElement>()) {
        if (e->preferredWidth() >= 0) s.x = e->preferredWidth();
        if (e->preferredHeight() >= 0) s.y = e->preferredHeight();
    }
    return s;
}

void LayoutGroup::PlaceTopLeft(RectTransform& self, RectTransform& child, float x, float y) {
    (void)self;
    // Anchored to the parent's top-left, so the parent's later resizes keep the order in place.
    if (child.anchorMin() != Vector2{0, 1} || child.anchorMax() != Vector2{0, 1}) {
        // Read before the anchors change, because a stretched child's size depends on them; once
        // both anchors meet, the size delta alone is the size.
        const Vector2 size = child.size();
        child.SetAnchors({0, 1}, {0, 1});
        child.SetSizeDelta(size);
    }
    const Vector2 size = child.size();
    const Vector2 p = child.pivot();
    // Anchored positions refer to the pivot, with y up. A 100 × 40 child with a centred pivot
    // placed at (10, 20) gets (60, -40). The size used is the current one, so resize the child
    // before placing it.
    child.SetAnchoredPosition({x + size.x * p.x, -(y + size.y * (1 - p.y))});
}

// Centring rounds down to whole units: 50 in 101 starts at 25. A block larger than the space gets
// a negative offset when centred or end-aligned.
float LayoutGroup::AlignOffset(int where, float available, float used) {
    if (where == 1) return std::floor((available - used) * 0.5f);
    if (where == 2) return available - used;
    return 0.0f;
}

}  // namespace engine::ui
