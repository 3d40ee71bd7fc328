#pragma once

#include <vector>

namespace engine::render {

/// A rectangle of whole output pixels, [x0, x1) × [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
    long long Area() const { return IsEmpty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool Contains(const PixelRect& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
    bool Overlaps(const PixelRect& o) const { return o.x0 < x1 && o.x1 > x0 && o.y0 < y1 && o.y1 > y0; }
    PixelRect Intersect(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

/// What is left of an area once rectangles are taken out of it, as disjoint rectangles. Past a few dozen
/// pieces it stops cutting and keeps the rest whole: callers use it to leave work out, so keeping too much
/// is only slower, never wrong.
class PixelRegion final {
public:
    explicit PixelRegion(PixelRect area);
    void Subtract(const PixelRect& cut);
    const std::vector<PixelRect>& rects() const { return _rects; }
    bool IsEmpty() const { return _rects.empty(); }

private:
    std::vector<PixelRect> _rects;
};

}  // namespace engine::render
