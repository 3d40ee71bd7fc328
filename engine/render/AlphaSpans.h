#pragma once

#include "engine/render/PixelRegion.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine::render {

/// The rows of a premultiplied ARGB picture cut by what its pixels need to go onto a canvas: transparent
/// ones nothing, opaque ones a plain copy, the rest a blend. Worked out once when the picture is made, so
/// that drawing it skips what is bare and copies what is solid.
class AlphaSpans final {
public:
    enum class Kind : std::uint8_t { Opaque, Blend };
    struct Span {
        int x0 = 0, x1 = 0;  // [x0, x1) within the row
        Kind kind = Kind::Blend;
    };

    AlphaSpans() = default;
    static AlphaSpans Of(const Uint32* pixels, int width, int height, int pitch);

    int width() const { return _width; }
    int height() const { return _height; }
    /// Row y's spans, left to right; pixels between them are transparent.
    const Span* RowBegin(int y) const { return _spans.data() + _rowStart[static_cast<std::size_t>(y)]; }
    const Span* RowEnd(int y) const { return _spans.data() + _rowStart[static_cast<std::size_t>(y) + 1]; }
    bool allOpaque() const { return _allOpaque; }
    /// The opaque pixels as a few rectangles (rows with the same opaque spans joined); small pieces are left
    /// out, so the rectangles are opaque but need not cover every opaque pixel.
    std::vector<PixelRect> OpaqueRects() const;

private:
    int _width = 0, _height = 0;
    bool _allOpaque = false;
    std::vector<Span> _spans;
    std::vector<int> _rowStart;  // height + 1 entries into _spans
};

}  // namespace engine::render
