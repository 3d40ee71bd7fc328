/*
 * Turns styled text runs into placed glyphs in three passes: it flattens the runs into single
 * letters, cuts those into line spans by greedy wrapping, then measures, aligns and places each
 * span. Wrapping and placing add up the same advances and kerning, and restart the kerning pair at
 * each line start, so their widths agree. Spans are index ranges into the flat list, which lets a
 * line or a word cross from one run to the next.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/FontFace.h"

#include <cmath>

namespace engine::ui {
namespace {

struct Letter {
    char32_t cp;
    std::optional<Color> color;
    bool bold;
};

// A no-break space (U+00A0) is not listed, so it is neither a wrap point nor trimmed at a line's
// end.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

}  // namespace

// Slices the flat glyph list by each line's first index and count. Newlines and trailing spaces
// were never placed, so they are absent here too.
std::vector<std::u32string> TextLayoutResult::LineTexts() const {
    std::vector<std::u32string> out;
    for (const TextLine& l : lines) {
        std::u32string s;
        for (int i = 0; i < l.glyphCount; ++i) s.push_back(glyphs[static_cast<std::size_t>(l.firstGlyph + i)].codepoint);
        out.push_back(std::move(s));
    }
    return out;
}

TextLayoutResult TextLayout::Build(const std::vector<TextRun>& runs, const TextSettings& s) {
    TextLayoutResult result;
    FontFace* regular = FontLibrary::Get(s.weight, s.pixelSize);
    FontFace* bold = FontLibrary::Get(FontWeight::Bold, s.pixelSize);
    if (!regular) return result;
    if (!bold) bold = regular;
    result.lineHeight = static_cast<int>(std::lround(regular->lineSkip() * s.lineSpacing));

    std::vector<Letter> letters;
    for (const TextRun& run : runs) {
        std::size_t i = 0;
        while (i < run.text.size()) {
            char32_t cp = NextCodepoint(run.text, i);
            // Dropping the carriage return makes "\r\n" break the line just once.
            if (cp == U'\r') continue;
            letters.push_back({cp, run.color, run.bold});
        }
    }

    // Break into lines of letter indices [begin, end).
    struct Span {
        std::size_t begin, end;
    };
    std::vector<Span> spans;
    auto faceOf = [&](const Letter& l) { return l.bold ? bold : regular; };
    const bool wrap = s.wrap && s.boxWidth > 0;
    std::size_t lineStart = 0;
    float pen = 0;
    // SIZE_MAX stands for "no space on this line yet"; lastSpace must be reset whenever lineStart
    // moves.
    std::size_t lastSpace = SIZE_MAX;
    char32_t prev = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const Letter& l = letters[i];
        if (l.cp == U'\n') {
            spans.push_back({lineStart, i});
            lineStart = i + 1;
            pen = 0;
            lastSpace = SIZE_MAX;
            prev = 0;
            continue;
        }
        FontFace* f = faceOf(l);
        const float advance = static_cast<float>(f->Advance(l.cp) + f->Kerning(prev, l.cp));
        // Spaces may hang past the edge without causing a break, and i > lineStart keeps at least
        // one letter per line, however narrow the box. With 10-pixel letters, no kerning and a box
        // of 40, "ab cd" reaches 40 at 'c' and 50 at 'd', so it breaks at the space: spans [0, 2)
        // and [3, 5).
        if (wrap && !IsSpace(l.cp) && pen + advance > s.boxWidth && i > lineStart) {
            // A space that opens the line does not count, as breaking there would give an empty
            // line; the word is cut before letter i instead.
            if (lastSpace != SIZE_MAX && lastSpace > lineStart) {
                spans.push_back({lineStart, lastSpace});
                lineStart = lastSpace + 1;
            } else {
                spans.push_back({lineStart, i});
                lineStart = i;
            }
            // Measure the carried-over part again on the new line.
            pen = 0;
            prev = 0;
            lastSpace = SIZE_MAX;
            for (std::size_t k = lineStart; k < i; ++k) {
                FontFace* fk = faceOf(letters[k]);
                pen += static_cast<float>(fk->Advance(letters[k].cp) + fk->Kerning(prev, letters[k].cp));
                prev = letters[k].cp;
                if (IsSpace(letters[k].cp)) lastSpace = k;
            }
            pen += static_cast<float>(f->Advance(l.cp) + f->Kerning(prev, l.cp));
            prev = l.cp;
            continue;
        }
        if (IsSpace(l.cp)) lastSpace = i;
        pen += advance;
        prev = l.cp;
    }
    // Added even when empty, so empty text still has one line and text ending in a newline gets a
    // blank last one.
    spans.push_back({lineStart, letters.size()});

    const int n = static_cast<int>(spans.size());
    result.height = n > 0 ? static_cast<float>((n - 1) * result.lineHeight + regular->height()) : 0.0f;
    // Relies on the enum's order, three columns to a row: MiddleRight is 5, giving column 2 and
    // row 1.
    const int col = static_cast<int>(s.alignment) % 3;
    const int row = static_cast<int>(s.alignment) / 3;
    const float top = row == 0 ? 0.0f : (row == 1 ? std::floor((s.boxHeight - result.height) * 0.5f) : s.boxHeight - result.height);

    for (int li = 0; li < n; ++li) {
        const Span& sp = spans[static_cast<std::size_t>(li)];
        std::size_t end = sp.end;
        while (end > sp.begin && IsSpace(letters[end - 1].cp)) --end;  // trailing spaces do not push alignment
        float width = 0;
        prev = 0;
        for (std::size_t k = sp.begin; k < end; ++k) {
            FontFace* f = faceOf(letters[k]);
            width += static_cast<float>(f->Advance(letters[k].cp) + f->Kerning(prev, letters[k].cp));
            prev = letters[k].cp;
        }
        const float left = col == 0 ? 0.0f : (col == 1 ? std::floor((s.boxWidth - width) * 0.5f) : s.boxWidth - width);
        TextLine line{width, static_cast<int>(result.glyphs.size()), 0};
        float x = left;
        prev = 0;
        const float y = top + static_cast<float>(li * result.lineHeight);
        for (std::size_t k = sp.begin; k < end; ++k) {
            FontFace* f = faceOf(letters[k]);
            // Kerning moves the pen before the glyph is placed and the advance after it, so x
            // already includes the pair adjustment.
            x += static_cast<float>(f->Kerning(prev, letters[k].cp));
            result.glyphs.push_back({letters[k].cp, x, y, letters[k].color, letters[k].bold, li});
            x += static_cast<float>(f->Advance(letters[k].cp));
            prev = letters[k].cp;
            ++line.glyphCount;
        }
        result.width = std::max(result.width, width);
        result.lines.push_back(line);
    }
    return result;
}

}  // namespace engine::ui
