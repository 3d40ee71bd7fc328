#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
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
        const Vector2 size = child.size();
        child.SetAnchors({0, 1}, {0, 1});
        child.SetSizeDelta(size);
    }
    const Vector2 size = child.size();
    const Vector2 p = child.pivot();
    child.SetAnchoredPosition({x + size.x * p.x, -(y + size.y * (1 - p.y))});
}

namespace {

// Where a block of `used` fits in `available` for an alignment column/row (0 start, 1 middle, 2 end).
float AlignOffset(int where, float available, float used) {
    if (where == 1) return std::floor((available - used) * 0.5f);
    if (where == 2) return available - used;
    return 0.0f;
}

}  // namespace

void HorizontalLayoutGroup::Arrange(RectTransform& self, const std::vector<RectTransform*>& children) {
    float total = 0, tallest = 0;
    std::vector<Vector2> sizes;
    const float innerH = self.size().y - _padding.top - _padding.bottom;
    for (RectTransform* c : children) {
        Vector2 s = ChildSize(*c);
        if (_stretch) s.y = innerH;
        if (s != c->size()) c->SetSize(s);
        sizes.push_back(s);
        total += s.x;
        tallest = std::max(tallest, s.y);
    }
    if (!children.empty()) total += _spacing * static_cast<float>(children.size() - 1);
    if (_fitContent) self.SetSize({total + _padding.left + _padding.right, self.size().y});
    const Vector2 size = self.size();
    const int col = static_cast<int>(_alignment) % 3, row = static_cast<int>(_alignment) / 3;
    float x = _padding.left + AlignOffset(col, size.x - _padding.left - _padding.right, total);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const float y = _padding.top + AlignOffset(row, innerH, sizes[i].y);
        PlaceTopLeft(self, *children[i], x, y);
        x += sizes[i].x + _spacing;
    }
}

void VerticalLayoutGroup::Arrange(RectTransform& self, const std::vector<RectTransform*>& children) {
    float total = 0;
    std::vector<Vector2> sizes;
    const float innerW = self.size().x - _padding.left - _padding.right;
    for (RectTransform* c : children) {
        Vector2 s = ChildSize(*c);
        if (_stretch) s.x = innerW;
        if (s != c->size()) c->SetSize(s);
        sizes.push_back(s);
        total += s.y;
    }
    if (!children.empty()) total += _spacing * static_cast<float>(children.size() - 1);
    if (_fitContent) self.SetSize({self.size().x, total + _padding.top + _padding.bottom});
    const Vector2 size = self.size();
    const int col = static_cast<int>(_alignment) % 3, row = static_cast<int>(_alignment) / 3;
    float y = _padding.top + AlignOffset(row, size.y - _padding.top - _padding.bottom, total);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const float x = _padding.left + AlignOffset(col, innerW, sizes[i].x);
        PlaceTopLeft(self, *children[i], x, y);
        y += sizes[i].y + _spacing;
    }
}

void GridLayoutGroup::Arrange(RectTransform& self, const std::vector<RectTransform*>& children) {
    const float innerW = self.size().x - _padding.left - _padding.right;
    int columns = _columns;
    if (columns <= 0)
        columns = std::max(1, static_cast<int>(std::floor((innerW + _cellSpacing.x) / (_cellSize.x + _cellSpacing.x))));
    const int count = static_cast<int>(children.size());
    const int rows = (count + columns - 1) / columns;
    const int usedColumns = std::min(columns, std::max(count, 1));
    const float blockW = usedColumns * _cellSize.x + (usedColumns - 1) * _cellSpacing.x;
    const float blockH = rows > 0 ? rows * _cellSize.y + (rows - 1) * _cellSpacing.y : 0.0f;
    if (_fitContent) self.SetSize({self.size().x, blockH + _padding.top + _padding.bottom});
    const Vector2 size = self.size();
    const int col = static_cast<int>(_alignment) % 3, row = static_cast<int>(_alignment) / 3;
    const float x0 = _padding.left + AlignOffset(col, innerW, blockW);
    const float y0 = _padding.top + AlignOffset(row, size.y - _padding.top - _padding.bottom, blockH);
    for (int i = 0; i < count; ++i) {
        RectTransform& c = *children[static_cast<std::size_t>(i)];
        if (c.size() != _cellSize) c.SetSize(_cellSize);
        PlaceTopLeft(self, c, x0 + (i % columns) * (_cellSize.x + _cellSpacing.x),
                     y0 + (i / columns) * (_cellSize.y + _cellSpacing.y));
    }
}

}  // namespace engine::ui
