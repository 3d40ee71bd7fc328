/*
 * Gives the children one cell size and places them row by row. The column count comes first, since
 * rows and block size follow from it. A fitted height is set before the alignment offsets, which
 * depend on it.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void GridLayoutGroup::Arrange(RectTransform& self, const std::vector<RectTransform*>& children) {
    const float innerW = self.size().x - _padding.left - _padding.right;
    int columns = _columns;
    // The last cell needs no gap after it, so one spacing is added to the width: 320 wide with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3 columns.
    if (columns <= 0)
        columns = std::max(1, static_cast<int>(std::floor((innerW + _cellSpacing.x) / (_cellSize.x + _cellSpacing.x))));
    const int count = static_cast<int>(children.size());
    // Rounds up: 7 children in 3 columns make 3 rows.
    const int rows = (count + columns - 1) / columns;
    const int usedColumns = std::min(columns, std::max(count, 1));
    const float blockW = usedColumns * _cellSize.x + (usedColumns - 1) * _cellSpacing.x;
    const float blockH = rows > 0 ? rows * _cellSize.y + (rows - 1) * _cellSpacing.y : 0.0f;
    if (_fitContent) self.SetSize({self.size().x, blockH + _padding.top + _padding.bottom});
    const Vector2 size = self.size();
    // The alignment counts row by row: 5 is column 2, row 1.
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
