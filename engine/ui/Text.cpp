/*
 * Resolves a label's text, lays it out and draws its glyphs as textured quads. Public reads,
 * measuring and drawing first bring keyed text up to date through ReadKey, then LayoutFor reuses
 * or rebuilds a cached layout. Measuring works at one pixel per UI unit and drawing at the real
 * output scale, each with its own cache so that neither evicts the other's layout. DrawGraphic
 * converts layout pixels back to local units and then to the screen, passing over the same glyphs
 * for shadow, outline and face.
 */
#include "engine/ui/Text.h"

#include "engine/render/DrawContext.h"
#include "engine/text/Texts.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

const std::string& Text::text() const {
    ReadKey();
    return _text;
}

void Text::SetTextKey(std::string key, std::vector<std::string> args) {
    _key = std::move(key);
    _args = std::move(args);
    // Marks the entry as not yet read, so ReadKey fetches it even if the language has not changed.
    // This counts on Generation() being other than 0.
    _keyGeneration = 0;
    // ReadKey leaves the text alone when there is no key, so the old entry has to be cleared here.
    if (_key.empty()) _text.clear();
    ReadKey();
}

// Const because the getter needs it; the text and its generation are mutable. A label with plain
// text has an empty key and is left as it is.
void Text::ReadKey() const {
    if (_key.empty() || _keyGeneration == text::Texts::Generation()) return;
    _text = text::Texts::Format(_key, _args);
    _keyGeneration = text::Texts::Generation();
}

void Text::SetOutline(Color color, float width) {
    _outlineColor = color;
    _outlineWidth = std::max(0.0f, width);
}

void Text::SetShadow(Color color, Vector2 offset) {
    _shadowColor = color;
    _shadowOffset = offset;
}

// Returns a reference into the cache, valid until that cache is rebuilt. pixelSize receives the
// size the layout was really built at, which best fit may have made smaller than the one asked
// for, and glyphs must be fetched at that size.
const TextLayoutResult& Text::LayoutFor(Cache& c, float pixelsPerUnit, float boxW, float boxH, int& pixelSize) {
    ReadKey();
    // A font size of 40 at 1.5 pixels per unit asks for 60 pixels; the floor of 1 keeps tiny
    // scales valid.
    int wanted = std::max(1, static_cast<int>(std::lround(_fontSize * pixelsPerUnit)));
    const float w = boxW * pixelsPerUnit, h = boxH * pixelsPerUnit;
    if (c.pixelSize == wanted && c.text == _text && c.width == w && c.height == h && c.weight == _weight &&
        c.alignment == _alignment && c.wrap == _wrap && c.rich == _richText && c.lineSpacing == _lineSpacing) {
        pixelSize = c.fittedSize;
        return c.layout;
    }
    // Stores the size asked for, not the fitted one; otherwise a shrunk label would miss the cache
    // on each call.
    c.pixelSize = wanted;
    c.text = _text;
    c.width = w;
    c.height = h;
    c.weight = _weight;
    c.alignment = _alignment;
    c.wrap = _wrap;
    c.rich = _richText;
    c.lineSpacing = _lineSpacing;
    // With rich text off the whole string is one run without colour or bold, so tags appear as
    // typed.
    const std::vector<TextRun> runs = _richText ? RichText::Parse(_text) : std::vector<TextRun>{{_text, std::nullopt, false}};
    TextSettings settings{_weight, wanted, w, h, _wrap, _alignment, _lineSpacing};
    c.layout = TextLayout::Build(runs, settings);
    const int minimum = std::max(1, static_cast<int>(std::lround(_bestFitMin * pixelsPerUnit)));
    // Half a pixel of slack keeps rounding from shrinking text that fits. A box without width is
    // checked by height only. Text still too large at the minimum size is kept and overflows.
    while (_bestFit && settings.pixelSize > minimum &&
           (c.layout.height > h + 0.5f || (w > 0 && c.layout.width > w + 0.5f))) {
        // Truncation makes each step at least one pixel smaller, so the loop ends: 60 becomes 55,
        // then 50, and so on to the minimum.
        settings.pixelSize = std::max(minimum, static_cast<int>(settings.pixelSize * 0.92f));
        c.layout = TextLayout::Build(runs, settings);
    }
    c.fittedSize = settings.pixelSize;
    pixelSize = c.fittedSize;
    return c.layout;
}

const TextLayoutResult& Text::Layout() {
    const RectTransform* rt = rectTransform();
    const UiRect r = rt ? rt->rect() : UiRect{};
    int size = 0;
    return LayoutFor(_measureCache, 1.0f, r.width, r.height, size);
}

// Lays the text out with wrapping switched off for the moment, then restores the setting. The
// width is copied out before the cache is invalidated. Best fit still applies, so the result can
// be the width of shrunk text.
float Text::preferredWidth() {
    const RectTransform* rt = rectTransform();
    const UiRect r = rt ? rt->rect() : UiRect{};
    const bool wrap = _wrap;
    _wrap = false;
    int size = 0;
    const float w = LayoutFor(_measureCache, 1.0f, r.width, r.height, size).width;
    _wrap = wrap;
    _measureCache.pixelSize = -1;  // the next layout wraps again
    return w;
}

float Text::preferredHeight() { return Layout().height; }

void Text::DrawGraphic(const render::DrawContext& context, const Matrix2D& localToWorld) {
    ReadKey();
    if (_text.empty()) return;
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Color base = drawColor();
    if (base.a * context.alpha <= 0.0f) return;
    const UiRect r = rt->rect();
    const Matrix2D toScreen = context.view * localToWorld;
    // Output pixels per UI unit along this label's axes.
    const float unitsToScreen = std::sqrt(std::fabs(toScreen.Determinant()));
    // The root of the determinant is the mean scale of the two axes and ignores rotation and
    // flips: 1.5 by -1.5 gives -2.25, hence 1.5. With a pixelScale of 2 that makes 3 pixels per
    // unit.
    const float ppu = unitsToScreen * context.renderer.pixelScale();
    // A label scaled to nothing stops here, before toLocal would divide by zero.
    if (ppu <= 0.0f) return;
    int pixelSize = 0;
    const TextLayoutResult& layout = LayoutFor(_drawCache, ppu, r.width, r.height, pixelSize);
    if (layout.glyphs.empty()) return;
    FontFace* regular = FontLibrary::Get(_weight, pixelSize);
    FontFace* bold = FontLibrary::Get(FontWeight::Bold, pixelSize);
    if (!regular) return;
    // Without a bold face the bold runs fall back to the regular one; without a regular face
    // nothing is drawn.
    if (!bold) bold = regular;

    // Glyph pixels map onto whole output pixels: snap the box's top-left to the pixel grid.
    const Vector2 topLeft = toScreen.Apply({r.xMin(), r.yMax()});
    const float ps = context.renderer.pixelScale();
    const Vector2 snapped{std::round(topLeft.x * ps) / ps, std::round(topLeft.y * ps) / ps};
    Matrix2D m = toScreen;
    // Only the translation changes, so scale and rotation stay intact. At a pixelScale of 2 an x
    // of 10.3 snaps to 10.5 and the label shifts by 0.2.
    m.tx += snapped.x - topLeft.x;
    m.ty += snapped.y - topLeft.y;
    // Layout pixels (y down from the top-left) → local units (y up).
    auto toLocal = [&](float px, float py) { return Vector2{r.xMin() + px / ppu, r.yMax() - py / ppu}; };
    SDL_Renderer* sdl = context.renderer.sdl();
    // Upright glyphs on the offscreen canvas go as copies with their page's pixels, which it blends itself
    // when they are tinted (SDL's own tinted blit is its slowest).
    const bool upright = context.renderer.surface() && m.b == 0.0f && m.c == 0.0f && m.a > 0.0f && m.d < 0.0f;

    // Draws one pass over all glyphs. outline is in pixels, offsetUnits in UI units, and a forced
    // colour overrides the colours set by tags.
    auto emit = [&](int outline, Vector2 offsetUnits, const Color* forced) {
        for (const PlacedGlyph& g : layout.glyphs) {
            FontFace* face = g.bold ? bold : regular;
            const Glyph& glyph = face->GetGlyph(g.codepoint, outline);
            // Skipping a glyph does not move the others, since their positions come from the
            // layout.
            if (glyph.page < 0) continue;
            SDL_Texture* texture = face->PageTexture(glyph.page, sdl);
            if (!texture) continue;
            // A tag replaces the label's colour but its alpha is multiplied by the label's, so
            // coloured words fade along with the rest. The forced colour gets the same treatment
            // below: a shadow of 0.6 on a label at 0.5 is drawn at 0.3.
            Color c = forced ? *forced : (g.color ? Color{g.color->r, g.color->g, g.color->b, g.color->a * base.a} : base);
            if (forced) c.a *= base.a;
            const float px = g.x + static_cast<float>(glyph.offsetX), py = g.y + static_cast<float>(glyph.offsetY);
            const Vector2 a = toLocal(px, py) + offsetUnits;
            const Vector2 b = toLocal(px + static_cast<float>(glyph.w), py + static_cast<float>(glyph.h)) + offsetUnits;
            // Corners run from top-left to top-right, bottom-right and bottom-left; the uv array
            // must keep the same order.
            const Vector2 p0 = m.Apply({a.x, a.y}), p1 = m.Apply({b.x, a.y}), p2 = m.Apply({b.x, b.y}), p3 = m.Apply({a.x, b.y});
            const SDL_FPoint pos[4] = {{p0.x, p0.y}, {p1.x, p1.y}, {p2.x, p2.y}, {p3.x, p3.y}};
            const float inv = 1.0f / static_cast<float>(face->pageSize());
            const float u0 = static_cast<float>(glyph.x) * inv, v0 = static_cast<float>(glyph.y) * inv;
            const float u1 = static_cast<float>(glyph.x + glyph.w) * inv, v1 = static_cast<float>(glyph.y + glyph.h) * inv;
            if (upright) {
                const SDL_FRect src{static_cast<float>(glyph.x), static_cast<float>(glyph.y), static_cast<float>(glyph.w),
                                    static_cast<float>(glyph.h)};
                // Two opposite corners suffice because upright excludes rotation and mirroring,
                // which also keeps width and height positive.
                const SDL_FRect dst{p0.x, p0.y, p2.x - p0.x, p2.y - p0.y};
                context.renderer.Copy(texture, src, dst, context.Tint(c), SDL_BLENDMODE_BLEND, false, false,
                                      face->PagePixels(glyph.page));
                continue;
            }
            const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            context.renderer.AddQuad(texture, pos, uv, context.Tint(c));
        }
    };
    // Passes go from back to front: shadow, outline, then the face on top. The shadow uses the
    // plain glyph shapes, without the outline's thickness.
    if (_shadowOffset.x != 0 || _shadowOffset.y != 0) emit(0, _shadowOffset, &_shadowColor);
    if (_outlineWidth > 0) {
        // A thin outline never rounds away: 0.2 units at one pixel per unit still gives 1 pixel.
        const int outline = std::max(1, static_cast<int>(std::lround(_outlineWidth * ppu)));
        emit(outline, {}, &_outlineColor);
    }
    emit(0, {}, nullptr);
}

}  // namespace engine::ui
