/*
 * Stacks children from top to bottom in two passes: the first settles sizes and the total height,
 * the second places each child using them.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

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
    // Gaps lie only between children: three of height 40 with spacing 10 total 140. The empty
    // check keeps the unsigned size() - 1 from wrapping.
    if (!children.empty()) total += _spacing * static_cast<float>(children.size() - 1);
    if (_fitContent) self.SetSize({self.size().x, total + _padding.top + _padding.bottom});
    const Vector2 size = self.size();
    // The alignment value counts row by row in threes, so 5 gives column 2, row 1.
    const int col = static_cast<int>(_alignment) % 3, row = static_cast<int>(_alignment) / 3;
    float y = _padding.top + AlignOffset(row, size.y - _padding.top - _padding.bottom, total);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const float x = _padding.left + AlignOffset(col, innerW, sizes[i].x);
        PlaceTopLeft(self, *children[i], x, y);
        y += sizes[i].y + _spacing;
    }
}

}  // namespace engine::ui
