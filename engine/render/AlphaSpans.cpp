/*
 * Cuts a picture into spans by alpha, row by row, and gathers its solid parts into rectangles. Of
 * scans each row into stretches of one alpha class and turns those into Opaque or Blend spans,
 * with _rowStart marking where each row begins in the one shared span list. OpaqueRects reads the
 * spans back and joins equal ones down the rows.
 */
#include "engine/render/AlphaSpans.h"

#include <algorithm>

namespace engine::render {
namespace {

// Shorter stretches of opaque or transparent pixels inside a blended stretch are blended with it: the blend
// gives them the same bytes, and a span costs more than a few pixels do.
constexpr int kMinSpan = 8;
// Opaque rectangles smaller than this are not worth a draw of their own.
constexpr long long kMinRectArea = 1024;
constexpr std::size_t kMaxRects = 16;

enum class Alpha : std::uint8_t { Clear, Opaque, Partial };

Alpha Classify(Uint32 p) {
    const Uint32 a = p >> 24;
    return a == 0 ? Alpha::Clear : (a == 255 ? Alpha::Opaque : Alpha::Partial);
}

}  // namespace

// pitch counts pixels, not bytes. A row of 20 opaque, 3 clear, 5 partial and 10 clear pixels gives
// Opaque [0, 20) and Blend [20, 28); the last ten are left out.
AlphaSpans AlphaSpans::Of(const Uint32* pixels, int width, int height, int pitch) {
    AlphaSpans out;
    out._width = std::max(0, width);
    out._height = std::max(0, height);
    out._allOpaque = width > 0 && height > 0;
    out._rowStart.reserve(static_cast<std::size_t>(out._height) + 1);
    struct Stretch {
        int x0, x1;
        Alpha alpha;
    };
    std::vector<Stretch> stretches;
    for (int y = 0; y < out._height; ++y) {
        out._rowStart.push_back(static_cast<int>(out._spans.size()));
        const Uint32* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        stretches.clear();
        for (int x = 0; x < width;) {
            const Alpha a = Classify(row[x]);
            int end = x + 1;
            while (end < width && Classify(row[end]) == a) ++end;
            stretches.push_back({x, end, a});
            x = end;
        }
        for (const Stretch& s : stretches) {
            // Judged on the stretch itself, so an opaque picture 4 pixels wide is still allOpaque
            // although its spans are Blend.
            if (s.alpha != Alpha::Opaque) out._allOpaque = false;
            // Short clear or opaque stretches join the blend around them; long clear ones are skipped.
            Kind kind = Kind::Blend;
            if (s.alpha == Alpha::Clear) {
                if (s.x1 - s.x0 >= kMinSpan) continue;
            } else if (s.alpha == Alpha::Opaque && s.x1 - s.x0 >= kMinSpan) {
                kind = Kind::Opaque;
            }
            const std::size_t rowFirst = static_cast<std::size_t>(out._rowStart.back());
            // Only a span of this row may grow: a row ending at 10 must not run on into a next row
            // whose first span starts at 10.
            if (out._spans.size() > rowFirst) {
                Span& last = out._spans.back();
                if (last.x1 == s.x0 && last.kind == kind) {
                    last.x1 = s.x1;
                    continue;
                }
            }
            out._spans.push_back({s.x0, s.x1, kind});
        }
    }
    out._rowStart.push_back(static_cast<int>(out._spans.size()));
    return out;
}

std::vector<PixelRect> AlphaSpans::OpaqueRects() const {
    std::vector<PixelRect> done, open;
    // open holds the rectangles that reached the row above. The extra pass at y == _height adds no
    // spans, so it closes those still open.
    for (int y = 0; y <= _height; ++y) {
        std::vector<PixelRect> next;
        if (y < _height)
            for (const Span* s = RowBegin(y); s != RowEnd(y); ++s) {
                if (s->kind != Kind::Opaque) continue;
                // Both edges must match: [0, 100) for 10 rows, then [0, 90) for 30 rows, makes two
                // rectangles of 1000 and 2700 pixels, and the first is dropped as too small.
                auto same = std::find_if(open.begin(), open.end(), [&](const PixelRect& r) { return r.x0 == s->x0 && r.x1 == s->x1; });
                if (same != open.end()) {
                    next.push_back({same->x0, same->y0, same->x1, y + 1});
                    open.erase(same);
                } else {
                    next.push_back({s->x0, y, s->x1, y + 1});
                }
            }
        for (const PixelRect& r : open)
            if (r.Area() >= kMinRectArea) done.push_back(r);
        open.swap(next);
    }
    std::sort(done.begin(), done.end(), [](const PixelRect& a, const PixelRect& b) { return a.Area() > b.Area(); });
    if (done.size() > kMaxRects) done.resize(kMaxRects);
    return done;
}

}  // namespace engine::render
