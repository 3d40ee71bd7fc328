/*
 * Draws a picture or flat colour as quads, or as a triangle fan for a partial radial fill, and
 * reports the screen rectangles it covers completely. DrawGraphic fits the rectangle to the
 * picture, splits a bordered sprite into nine pieces, clips them to the fill and draws what is
 * left. OpaqueScreenRects goes through the same AspectFit and SliceGrid steps, so a change to the
 * drawn geometry has to be made in both. Local y grows upwards while the sprite's v grows
 * downwards, which is why the vertical code swaps ends.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::ui {
namespace {

// A piece of the picture: local rectangle (y up) and the matching part of the sprite (v from its top).
struct Quad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;  // v0 belongs to y1 (the top edge)
};

// Cuts the quad to lo..hi and moves u in proportion: x 0..100 with u 0..1 cut to 0..25 keeps u
// 0..0.25. When nothing is left it returns false and leaves q unchanged; past that check the width
// is above 0, so the division holds.
bool ClipX(Quad& q, float lo, float hi) {
    const float a = std::max(q.x0, lo), b = std::min(q.x1, hi);
    if (a >= b) return false;
    const float w = q.x1 - q.x0;
    const float nu0 = q.u0 + (q.u1 - q.u0) * (a - q.x0) / w;
    const float nu1 = q.u0 + (q.u1 - q.u0) * (b - q.x0) / w;
    q.x0 = a;
    q.x1 = b;
    q.u0 = nu0;
    q.u1 = nu1;
    return true;
}

// Like ClipX, but v runs against y: y 0..100 with v0 = 0 and v1 = 1 cut to 0..25 keeps the bottom
// quarter, v0 = 0.75 and v1 = 1.
bool ClipY(Quad& q, float lo, float hi) {
    const float a = std::max(q.y0, lo), b = std::min(q.y1, hi);
    if (a >= b) return false;
    const float h = q.y1 - q.y0;
    auto v = [&](float y) { return q.v1 + (q.v0 - q.v1) * (y - q.y0) / h; };
    const float nv0 = v(b), nv1 = v(a);
    q.y0 = a;
    q.y1 = b;
    q.v0 = nv0;
    q.v1 = nv1;
    return true;
}

// The nine pieces of a sliced frame, top row first; a side thinner than its borders leaves empty pieces.
void SliceGrid(const render::Sprite& s, const UiRect& r, float ppuMultiplier, Quad (&cells)[3][3]) {
    const render::SpriteBorder& b = s.border();
    // Borders are in sprite units; a multiplier of 2 draws a border of 20 as 10.
    float l = b.left / ppuMultiplier, rt = b.right / ppuMultiplier;
    float t = b.top / ppuMultiplier, bm = b.bottom / ppuMultiplier;
    // A rectangle thinner than its borders shrinks them evenly rather than overlapping them.
    if (l + rt > r.width && l + rt > 0) {
        // Borders of 20 and 20 in a width of 30 give k = 0.75: each becomes 15 and the middle
        // column has no width.
        const float k = r.width / (l + rt);
        l *= k;
        rt *= k;
    }
    if (t + bm > r.height && t + bm > 0) {
        const float k = r.height / (t + bm);
        t *= k;
        bm *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rt, r.xMax()};
    const float ys[4] = {r.yMax(), r.yMax() - t, r.yMin() + bm, r.yMin()};  // top to bottom
    // Uses the borders before scaling, so a shrunken border still shows its whole part of the
    // sprite, squeezed rather than cut off.
    const float us[4] = {0, b.left / s.width(), 1 - b.right / s.width(), 1};
    const float vs[4] = {0, b.top / s.height(), 1 - b.bottom / s.height(), 1};
    // ys runs from the top down, so a cell's lower edge y0 is the entry at row + 1.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            cells[row][col] = {xs[col], ys[row + 1], xs[col + 1], ys[row], us[col], vs[row], us[col + 1], vs[row + 1]};
}

// The small margin also catches pieces that rounding has left a hair wide or slightly negative.
bool IsEmptyPiece(const Quad& q) { return q.x1 - q.x0 <= 0.001f || q.y1 - q.y0 <= 0.001f; }

void SlicedQuads(const render::Sprite& s, const UiRect& r, float ppuMultiplier, std::vector<Quad>& out) {
    Quad cells[3][3];
    SliceGrid(s, r, ppuMultiplier, cells);
    for (const auto& row : cells)
        for (const Quad& q : row)
            if (!IsEmptyPiece(q)) out.push_back(q);
}

// Scales by the tighter side and shares out the spare room by the pivot: a 200 by 100 picture in a
// 100 by 100 rectangle becomes 100 by 50, raised by 25 with pivot y 0.5 and by 0 with pivot y 0. A
// size of 0 or less returns r unchanged.
UiRect AspectFit(const UiRect& r, float w, float h, Vector2 pivot) {
    if (w <= 0 || h <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float k = std::min(r.width / w, r.height / h);
    const float nw = w * k, nh = h * k;
    return {r.x + (r.width - nw) * pivot.x, r.y + (r.height - nh) * pivot.y, nw, nh};
}

// The rectangles the opaque cells of a 3 × 3 grid make: runs along each row and down each column, each kept
// unless another holds it. An empty cell (borders filling the side) joins its neighbours.
void OpaqueRuns(const Quad (&cells)[3][3], const bool (&opaque)[3][3], std::vector<Quad>& out) {
    std::vector<Quad> runs;
    // Joins neighbouring opaque cells of one row or column into one rectangle; a cell that is not
    // opaque ends the run.
    auto run = [&](bool alongRow, int line) {
        auto at = [&](int k) -> const Quad& { return alongRow ? cells[line][k] : cells[k][line]; };
        auto shut = [&](int k) { return alongRow ? !opaque[line][k] : !opaque[k][line]; };
        for (int k = 0; k < 3;) {
            if (shut(k)) {
                ++k;
                continue;
            }
            int end = k;
            while (end < 3 && !shut(end)) ++end;
            const Quad& a = at(k);
            const Quad& b = at(end - 1);
            // Going down a column the y values fall, so the ends are combined by min and max
            // instead of taking the first cell's start and the last cell's end.
            const Quad q{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1), 0, 0, 0, 0};
            // A run made of empty cells alone covers nothing and is dropped.
            if (q.x1 - q.x0 > 0.001f && q.y1 - q.y0 > 0.001f) runs.push_back(q);
            k = end;
        }
    };
    for (int line = 0; line < 3; ++line) {
        run(true, line);
        run(false, line);
    }
    auto holds = [](const Quad& o, const Quad& q) { return o.x0 <= q.x0 && o.y0 <= q.y0 && o.x1 >= q.x1 && o.y1 >= q.y1; };
    // If just the middle row is opaque, its row run holds the three single cells found by the
    // column runs, and one rectangle is left.
    for (std::size_t a = 0; a < runs.size(); ++a) {
        bool held = false;
        // A lone opaque cell gives two equal runs, one by row and one by column. Each holds the
        // other, so the earlier one is kept; without the index test both would go.
        for (std::size_t b = 0; b < runs.size() && !held; ++b)
            held = b != a && holds(runs[b], runs[a]) && (!holds(runs[a], runs[b]) || b < a);
        if (!held) out.push_back(runs[a]);
    }
}

}  // namespace

void Image::SetSprite(std::string_view artId) { _sprite = render::SpriteAtlas::Get(artId); }

void Image::SetFillAmount(float amount) {
    // std::clamp would let NaN through, because every comparison with it is false.
    if (std::isnan(amount)) amount = 0.0f;
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (!_sprite) return;
    if (RectTransform* rt = rectTransform()) rt->SetSize({_sprite->width(), _sprite->height()});
}

// Limits hits on a linear fill to the filled part: with amount 0.3 and origin Right, a point
// counts from 0.7 of the width onwards.
bool Image::IsRaycastLocationValid(Vector2 local) const {
    if (_type != Type::Filled || _fillAmount >= 1.0f) return true;
    const RectTransform* rt = rectTransform();
    if (!rt) return true;
    const UiRect r = rt->rect();
    switch (_fillMethod) {
        case FillMethod::Horizontal: {
            // The lower limit avoids dividing by a width of 0.
            const float f = (local.x - r.xMin()) / std::max(r.width, 0.001f);
            return _fillOrigin == Right ? f >= 1 - _fillAmount : f <= _fillAmount;
        }
        case FillMethod::Vertical: {
            const float f = (local.y - r.yMin()) / std::max(r.height, 0.001f);
            return _fillOrigin == Top ? f >= 1 - _fillAmount : f <= _fillAmount;
        }
        // A radial fill takes hits on its whole rectangle as soon as it shows anything; the angle
        // is not tested.
        case FillMethod::Radial360: return _fillAmount > 0;
    }
    return true;
}

void Image::DrawGraphic(const render::DrawContext& context, const Matrix2D& localToWorld) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    UiRect r = rt->rect();
    const Color tint = drawColor();
    if (tint.a * context.alpha <= 0.0f || r.width <= 0 || r.height <= 0) return;
    if (_type == Type::Filled && _fillAmount <= 0.0f) return;
    if (_sprite && _preserveAspect && (_type == Type::Simple || _type == Type::Filled))
        r = AspectFit(r, _sprite->width(), _sprite->height(), rt->pivot());

    // Just a partial radial fill needs the fan. A full one goes on below and is drawn as one plain
    // quad.
    if (_type == Type::Filled && _fillMethod == FillMethod::Radial360 && _fillAmount < 1.0f) {
        // A fan from the centre over the swept angle, its rim running along the rectangle's edges.
        const float start = 90.0f * static_cast<float>(_fillOrigin) - 90.0f;  // Bottom -90, Right 0, Top 90, Left 180
        const float sweep = _fillAmount * 360.0f;
        // Angles grow anticlockwise with y up, so a clockwise sweep counts downwards.
        const float dir = _fillClockwise ? -1.0f : 1.0f;
        const Vector2 c = r.center();
        const float hw = r.width * 0.5f, hh = r.height * 0.5f;
        // Holds the distance of each rim point from the start, measured along the sweep. The
        // corners inside the sweep must be among them, or a straight edge would cut them off.
        std::vector<float> angles{0.0f};
        const float cornerAngles[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
        for (float ca : cornerAngles) {
            // Adding 720 keeps the fmod argument positive. On a square starting at Top (90),
            // clockwise with amount 0.25, the top right corner at 45 lies 45 along the sweep of 90
            // and is kept; the bottom right one lies at 135 and is not.
            float d = std::fmod(dir * (ca * Mathf::Rad2Deg - start) + 720.0f, 360.0f);
            if (d > 0.0f && d < sweep) angles.push_back(d);
        }
        std::sort(angles.begin(), angles.end());
        // Each kept corner lies before the sweep's end, so adding the end after sorting keeps the
        // order.
        angles.push_back(sweep);
        const Matrix2D m = context.view * localToWorld;
        SDL_Texture* texture = _sprite ? context.TextureOf(*_sprite) : nullptr;
        // Without its texture the sprite would come out as a flat coloured fan, so nothing is
        // drawn.
        if (_sprite && !texture) return;
        const SDL_Color color = context.Tint(tint);
        auto vertexAt = [&](Vector2 p) {
            const float u = (p.x - r.xMin()) / r.width, v = 1.0f - (p.y - r.yMin()) / r.height;
            Vector2 s = m.Apply(p);
            SDL_FPoint uv{u, v};
            if (_sprite) {
                // Turns the position within the sprite into one within its texture: a sprite at x
                // = 64, 32 wide, in a texture 256 wide puts u = 0.5 at 80 / 256 = 0.3125.
                uv = {(_sprite->x() + u * _sprite->width()) / _sprite->texture()->width(),
                      (_sprite->y() + v * _sprite->height()) / _sprite->texture()->height()};
            }
            return SDL_Vertex{{s.x, s.y}, color, uv};
        };
        std::vector<SDL_Vertex> verts{vertexAt(c)};
        for (float d : angles) {
            const float a = (start + dir * d) * Mathf::Deg2Rad;
            const float dx = std::cos(a), dy = std::sin(a);
            // The ray from the centre ends at whichever edge it meets first, hence the smaller
            // factor. With half sizes 50 and 25 at 45 degrees these are about 70.7 and 35.4,
            // giving the point (25, 25) on the top edge. A ray parallel to an edge gets a huge
            // factor instead of a division by almost 0.
            const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                                     std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
            verts.push_back(vertexAt({c.x + dx * t, c.y + dy * t}));
        }
        std::vector<int> indices;
        // Vertex 0 is the centre; each pair of neighbouring rim points makes a triangle with it,
        // so three rim points give two.
        for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
        context.renderer.AddTriangles(texture, verts.data(), static_cast<int>(verts.size()), indices.data(),
                                      static_cast<int>(indices.size()));
        return;
    }

    std::vector<Quad> quads;
    // A linear fill keeps the sprite's borders as Sliced does; Simple and Radial360 stretch the
    // sprite as a whole.
    const bool sliced = _sprite && !_sprite->border().IsZero() &&
                        (_type == Type::Sliced || (_type == Type::Filled && _fillMethod != FillMethod::Radial360));
    if (sliced)
        SlicedQuads(*_sprite, r, _ppuMultiplier, quads);
    else
        quads.push_back({r.xMin(), r.yMin(), r.xMax(), r.yMax(), 0, 0, 1, 1});

    if (_type == Type::Filled && _fillAmount < 1.0f) {
        std::vector<Quad> kept;
        // Taken by value because clipping changes the quad.
        for (Quad q : quads) {
            bool keep = true;
            if (_fillMethod == FillMethod::Horizontal) {
                // Measured on the whole rectangle, so all nine pieces are cut along one line: at
                // width 200 and amount 0.5, what lies past 100 goes and the left border keeps its
                // width.
                const float edge = r.width * _fillAmount;
                keep = _fillOrigin == Right ? ClipX(q, r.xMax() - edge, r.xMax()) : ClipX(q, r.xMin(), r.xMin() + edge);
            } else {
                // A partial radial fill has already returned, so this branch serves the vertical
                // one.
                const float edge = r.height * _fillAmount;
                keep = _fillOrigin == Top ? ClipY(q, r.yMax() - edge, r.yMax()) : ClipY(q, r.yMin(), r.yMin() + edge);
            }
            if (keep) kept.push_back(q);
        }
        quads.swap(kept);
    }

    for (const Quad& q : quads) {
        if (_sprite)
            context.DrawSpriteRect(*_sprite, localToWorld, q.x0, q.y0, q.x1, q.y1, q.u0, q.v0, q.u1, q.v1, tint);
        else
            context.FillLocalRect(localToWorld, q.x0, q.y0, q.x1, q.y1, tint);
    }
}

// Adds to out without clearing it and lists just what is known to be opaque; a part in doubt is
// left out. The rectangles may overlap.
void Image::OpaqueScreenRects(const render::DrawContext& context, const Matrix2D& localToWorld,
                              std::vector<render::RectF>& out) const {
    const RectTransform* rt = rectTransform();
    // A partial fill leaves some of its rectangle bare.
    if (!rt || context.Tint(drawColor()).a != 255 || (_type == Type::Filled && _fillAmount < 1.0f)) return;
    UiRect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    if (_sprite && _preserveAspect && (_type == Type::Simple || _type == Type::Filled))
        r = AspectFit(r, _sprite->width(), _sprite->height(), rt->pivot());
    const Quad whole{r.xMin(), r.yMin(), r.xMax(), r.yMax(), 0, 0, 1, 1};
    std::vector<Quad> opaque;
    if (!_sprite) {
        opaque.push_back(whole);
    } else if (!_sprite->border().IsZero() && (_type == Type::Sliced || _type == Type::Filled)) {
        // The pieces are tested one by one, so a frame with see-through corners and everything
        // else opaque still yields its middle row and middle column.
        Quad cells[3][3];
        bool solid[3][3];
        SliceGrid(*_sprite, r, _ppuMultiplier, cells);
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                const Quad& q = cells[row][col];
                solid[row][col] = IsEmptyPiece(q) || context.IsOpaquePart(*_sprite, q.u0, q.v0, q.u1, q.v1);
            }
        OpaqueRuns(cells, solid, opaque);
    } else if (context.IsOpaquePart(*_sprite, 0.0f, 0.0f, 1.0f, 1.0f)) {
        opaque.push_back(whole);
    }
    // A rectangle for which ScreenRectOf returns false adds nothing.
    for (const Quad& q : opaque)
        if (render::RectF screen; context.ScreenRectOf(localToWorld, q.x0, q.y0, q.x1, q.y1, screen)) out.push_back(screen);
}

}  // namespace engine::ui
