#pragma once

#include "engine/core/Color.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RichText.h"

#include <vector>

namespace engine::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

/// How a block of text is set, in pixels of its font.
struct TextSettings {
    FontWeight weight = FontWeight::Regular;
    int pixelSize = 32;
    float boxWidth = 0;   // the rectangle the text is aligned in
    float boxHeight = 0;
    bool wrap = true;     // break lines at spaces (or inside a word longer than the box)
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
};

/// A glyph set on the page: pen position from the box's top-left (pixels, y down) and its look.
struct PlacedGlyph {
    char32_t codepoint = 0;
    float x = 0, y = 0;
    std::optional<Color> color;
    bool bold = false;
    int line = 0;
};

struct TextLine {
    float width = 0;
    int firstGlyph = 0;
    int glyphCount = 0;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    float width = 0;   // widest line
    float height = 0;  // from the first line's top to the last line's bottom
    int lineHeight = 0;
    /// The text as laid out, line by line (tests and tools).
    std::vector<std::u32string> LineTexts() const;
};

/// Breaks and aligns rich text with the metrics of the given faces.
class TextLayout final {
public:
    static TextLayoutResult Build(const std::vector<TextRun>& runs, const TextSettings& settings);
};

}  // namespace engine::ui
