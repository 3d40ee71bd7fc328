#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

/// Children as equal cells in rows from the top-left; a fixed number of columns, or as many as fit.
class GridLayoutGroup final : public LayoutGroup {
public:
    Vector2 cellSize() const { return _cellSize; }
    void SetCellSize(Vector2 s) { _cellSize = s; }
    Vector2 cellSpacing() const { return _cellSpacing; }
    void SetCellSpacing(Vector2 s) { _cellSpacing = s; }
    /// 0: as many columns as fit the width.
    void SetColumnCount(int n) { _columns = n; }

protected:
    void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) override;

private:
    Vector2 _cellSize{100, 100};
    Vector2 _cellSpacing{};
    int _columns = 0;
};

}  // namespace engine::ui
