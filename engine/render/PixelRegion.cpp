/*
 * Integer rectangle arithmetic for tracking which output pixels still need painting. A region
 * starts as one piece, and each Subtract rebuilds the list, splitting an overlapped piece into at
 * most four.
 */
#include "engine/render/PixelRegion.h"

#include <algorithm>

namespace engine::render {
namespace {
constexpr std::size_t kMaxPieces = 48;
}  // namespace

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelRegion::PixelRegion(PixelRect area) {
    if (!area.IsEmpty()) _rects.push_back(area);
}

void PixelRegion::Subtract(const PixelRect& cut) {
    if (cut.IsEmpty()) return;
    std::vector<PixelRect> out;
    out.reserve(_rects.size() + 4);
    for (const PixelRect& r : _rects) {
        if (!r.Overlaps(cut) || out.size() >= kMaxPieces) {
            out.push_back(r);
            continue;
        }
        // Bands above and below the cut span the whole piece; the sides fill the rows between.
        const PixelRect mid = r.Intersect(cut);
        // Taking {2, 2, 4, 4} out of {0, 0, 10, 10} leaves {0, 0, 10, 2}, {0, 4, 10, 10}, {0, 2,
        // 2, 4} and {4, 2, 10, 4}.
        const PixelRect pieces[4] = {{r.x0, r.y0, r.x1, mid.y0},
                                     {r.x0, mid.y1, r.x1, r.y1},
                                     {r.x0, mid.y0, mid.x0, mid.y1},
                                     {mid.x1, mid.y0, r.x1, mid.y1}};
        for (const PixelRect& p : pieces)
            if (!p.IsEmpty()) out.push_back(p);
    }
    _rects.swap(out);
}

}  // namespace engine::render
