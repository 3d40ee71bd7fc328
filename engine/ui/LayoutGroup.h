#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/TextLayout.h"

#include <cstdint>
#include <vector>

namespace engine::ui {

class RectTransform;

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
    /// Where a block of `used` sits in `available` for an alignment column or row (0 start, 1 middle, 2 end).
    static float AlignOffset(int where, float available, float used);

    Padding _padding;
    float _spacing = 0;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _fitContent = false;

private:
    std::int64_t _builtFrame = -1;
};

}  // namespace engine::ui
