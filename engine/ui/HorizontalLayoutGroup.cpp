/*
 * Lays children out in two passes: the first sets sizes and sums the widths, the second places
 * them from left to right. The total must be known before alignment can choose the starting x.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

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
    // The check also keeps the unsigned size() - 1 from wrapping round for an empty list.
    if (!children.empty()) total += _spacing * static_cast<float>(children.size() - 1);
    // Changes the width alone, so innerH from above still holds.
    if (_fitContent) self.SetSize({total + _padding.left + _padding.right, self.size().y});
    const Vector2 size = self.size();
    const int col = static_cast<int>(_alignment) % 3, row = static_cast<int>(_alignment) / 3;
    float x = _padding.left + AlignOffset(col, size.x - _padding.left - _padding.right, total);
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Each child is aligned by its own height.
        const float y = _padding.top + AlignOffset(row, innerH, sizes[i].y);
        PlaceTopLeft(self, *children[i], x, y);
        x += sizes[i].x + _spacing;
    }
}

}  // namespace engine::ui
