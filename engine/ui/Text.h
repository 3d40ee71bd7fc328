#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::ui {

/// A label: UTF-8 text with <color=#RRGGBB> and <b> tags, aligned in its rectangle, wrapped at spaces, with an
/// optional outline or drop shadow so it reads over the battlefield. Glyphs are rasterised at the pixel size
/// they are shown at, so text stays sharp at any window size.
class Text final : public Graphic {
public:
    /// What the label shows (for a label set by key, the current language's entry).
    const std::string& text() const;
    /// Shows `text` as it is: numbers, names the player typed. Forgets any key.
    void SetText(std::string text) {
        _text = std::move(text);
        _key.clear();
        _args.clear();
    }
    /// Shows the text table's entry for `key` with its arguments, and reads it again whenever the
    /// language changes.
    void SetTextKey(std::string key, std::vector<std::string> args = {});
    /// The key the label shows, empty when it was set to a plain text.
    const std::string& textKey() const { return _key; }
    const std::vector<std::string>& textArgs() const { return _args; }
    /// Size in UI units (the height of a line of capitals is about 0.7 of it).
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size > 1 ? size : 1; }
    FontWeight fontWeight() const { return _weight; }
    void SetFontWeight(FontWeight w) { _weight = w; }
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor a) { _alignment = a; }
    bool wrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }
    bool richText() const { return _richText; }
    void SetRichText(bool v) { _richText = v; }
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float v) { _lineSpacing = v; }
    /// Shrinks the font (down to minSize) until the text fits its rectangle.
    bool bestFit() const { return _bestFit; }
    void SetBestFit(bool v, int minSize = 16) {
        _bestFit = v;
        _bestFitMin = minSize;
    }

    /// An outline `width` UI units thick around every glyph (0: none).
    void SetOutline(Color color, float width);
    /// A copy of the text behind it, offset by `offset` UI units (x right, y up); zero offset: none.
    void SetShadow(Color color, Vector2 offset);
    Color outlineColor() const { return _outlineColor; }
    float outlineWidth() const { return _outlineWidth; }

    /// The size the text needs on one line / wrapped at the current width, in UI units.
    float preferredWidth();
    float preferredHeight();
    /// The layout at reference scale (one pixel per UI unit), for tests and measuring.
    const TextLayoutResult& Layout();

    void DrawGraphic(const render::DrawContext& context, const Matrix2D& localToWorld) override;

private:
    struct Cache {
        std::string text;
        int pixelSize = -1;
        float width = -1, height = -1;
        FontWeight weight{};
        TextAnchor alignment{};
        bool wrap = false, rich = false;
        float lineSpacing = 0;
        TextLayoutResult layout;
        int fittedSize = 0;
    };
    const TextLayoutResult& LayoutFor(Cache& cache, float pixelsPerUnit, float boxW, float boxH, int& pixelSize);

    void ReadKey() const;

    mutable std::string _text;
    std::string _key;
    std::vector<std::string> _args;
    mutable std::uint64_t _keyGeneration = 0;
    int _fontSize = 40;
    FontWeight _weight = FontWeight::Regular;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrap = true;
    bool _richText = true;
    float _lineSpacing = 1.0f;
    bool _bestFit = false;
    int _bestFitMin = 16;
    Color _outlineColor = Color::black();
    float _outlineWidth = 0;
    Color _shadowColor = {0, 0, 0, 0.6f};
    Vector2 _shadowOffset{};
    Cache _drawCache;
    Cache _measureCache;
};

}  // namespace engine::ui
