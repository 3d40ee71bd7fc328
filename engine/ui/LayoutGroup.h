#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/TextLayout.h"

#include <cstdint>
#include <vector>

namespace engine::ui {

class RectTransform;

/// Per child: leave it out of its parent's layout, or give it a size the layout should use.
class LayoutElement final : public Component {
public:
    bool ignoreLayout() const { return _ignore; }
    void SetIgnoreLayout(bool v) { _ignore = v; }
    float preferredWidth() const { return _preferredWidth; }   // < 0: the child's own width
    float preferredHeight() const { return _preferredHeight; }
    void SetPreferredSize(float w, float h) {
        _preferredWidth = w;
        _preferredHeight = h;
    }

private:
    bool _ignore = false;
    float _preferredWidth = -1, _preferredHeight = -1;
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

/// Places the active children of its object in a row, a column or a grid, every LateUpdate (inner groups
/// first), so children added this frame are in place before drawing and the next frame's input. With
/// fitContent the object's own rectangle grows or shrinks to hold them (a scroll view's content).
class LayoutGroup : public Component {
public:
    Padding padding() const { return _padding; }
    void SetPadding(Padding p) { _padding = p; }
    float spacing() const { return _spacing; }
    void SetSpacing(float s) { _spacing = s; }
    TextAnchor childAlignment() const { return _alignment; }
    void SetChildAlignment(TextAnchor a) { _alignment = a; }
    bool fitContent() const { return _fitContent; }
    void SetFitContent(bool v) { _fitContent = v; }

    /// Lays out now (and the groups inside first).
    void Rebuild();
    void LateUpdate() override;

protected:
    virtual void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) = 0;
    std::vector<RectTransform*> LayoutChildren() const;
    static Vector2 ChildSize(RectTransform& child);
    /// Puts a child's top-left corner at (x, y) from the parent's top-left (y down).
    static void PlaceTopLeft(RectTransform& self, RectTransform& child, float x, float y);

    Padding _padding;
    float _spacing = 0;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _fitContent = false;

private:
    std::int64_t _builtFrame = -1;
};

/// Children side by side, left to right.
class HorizontalLayoutGroup final : public LayoutGroup {
public:
    /// Children take the full inner height.
    void SetStretchChildren(bool v) { _stretch = v; }

protected:
    void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) override;

private:
    bool _stretch = false;
};

/// Children stacked top to bottom.
class VerticalLayoutGroup final : public LayoutGroup {
public:
    /// Children take the full inner width.
    void SetStretchChildren(bool v) { _stretch = v; }

protected:
    void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) override;

private:
    bool _stretch = false;
};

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
