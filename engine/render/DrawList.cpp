/*
 * Records draw calls as commands, so that they can be compared, measured and sent to a Renderer
 * later. Each Add method goes through Push, which appends the command to the current unit and
 * widens its bounds, and then mixes the command's content into that unit's hash. Replay sends out
 * a range of commands moved by an offset, and OpaqueCover tells which areas a range fills solidly.
 * Clear empties the list and sets the scale used for snapping. Textures, surfaces and pixels are
 * held by pointer, so they must outlive the replay; vertices and indices are copied.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::render {
namespace {

// Hashed as raw bytes: none may hold padding.
static_assert(sizeof(SDL_Vertex) == 20 && sizeof(SDL_FRect) == 16 && sizeof(RectF) == 16 && sizeof(SDL_Color) == 4);

// Reads points[0] straight away, so count must be at least 1.
RectF BoundsOf(const SDL_FPoint* points, int count) {
    float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, points[i].x);
        x1 = std::max(x1, points[i].x);
        y0 = std::min(y0, points[i].y);
        y1 = std::max(y1, points[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

RectF Moved(const RectF& r, Vector2 offset) { return {r.x + offset.x, r.y + offset.y, r.w, r.h}; }

// Two triangles making the axis-aligned rectangle of their four corners.
bool IsAxisAlignedQuad(const SDL_Vertex* v, int vertexCount, int indexCount) {
    if (vertexCount != 4 || indexCount != 6) return false;
    const RectF b = render::BoundsOf(v, 4);
    // Each vertex has to sit exactly on a corner of the bounding box; a quad turned even slightly
    // fails and is not treated as a rectangle.
    for (int i = 0; i < 4; ++i) {
        const bool onX = v[i].position.x == b.x || v[i].position.x == b.xMax();
        const bool onY = v[i].position.y == b.y || v[i].position.y == b.yMax();
        if (!onX || !onY) return false;
    }
    return b.w > 0 && b.h > 0;
}

}  // namespace

// A scale of zero or less becomes 1, since AddPremultiplied divides by it.
void DrawList::Clear(float pixelScale) {
    _pixelScale = pixelScale > 0 ? pixelScale : 1.0f;
    _hashShiftX = _hashShiftY = 0;
    _commands.clear();
    _vertices.clear();
    _indices.clear();
    _units.clear();
}

// Commands added from here on belong to this unit until the next call. id seeds the hash, so units
// with equal commands but different ids start from different values.
void DrawList::BeginUnit(std::uint64_t id) {
    if (!_units.empty() && _units.back().count == 0) _units.pop_back();  // drew nothing
    Unit unit;
    unit.id = id;
    unit.first = static_cast<int>(_commands.size());
    unit.hash = 1469598103934665603ull ^ id;
    _units.push_back(unit);
    // A texture destroyed since may have left its address to another picture.
    const std::uint64_t generation = Renderer::textureGeneration();
    Hash(&generation, sizeof generation);
}

void DrawList::Hash(const void* bytes, std::size_t size) {
    // FNV-1a over 64-bit words where it can.
    std::uint64_t h = _units.back().hash;
    const auto* p = static_cast<const unsigned char*>(bytes);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        // memcpy reads the word without needing alignment. A 12-byte value takes one round here
        // and four single-byte rounds below.
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 1099511628211ull;
        // Multiplying carries a change only towards the higher bits; this folds them back into the
        // lower ones.
        h ^= h >> 29;
    }
    // Every caller hashes whole, padding-free values; the analyzer loses track of the bytes of a value bound
    // as a wider type (the last bytes of an int32 array) and calls them garbage.
    // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult)
    for (; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    _units.back().hash = h;
}

void DrawList::HashCommon(Kind kind, const void* texture, const void* pixels, SDL_BlendMode blend, const RectF* clip) {
    // Field by field: a struct's padding bytes would make the hash differ between equal frames.
    const std::int32_t head[3] = {static_cast<std::int32_t>(kind), static_cast<std::int32_t>(blend), clip ? 1 : 0};
    Hash(head, sizeof head);
    // Textures and surfaces go in by address, so redrawing a surface in place leaves this part of
    // the hash as it was.
    Hash(&texture, sizeof texture);
    Hash(&pixels, sizeof pixels);
    if (clip) {
        // As applied: whole reference pixels, rounded outwards.
        const std::int32_t c[4] = {static_cast<std::int32_t>(std::floor(clip->x)), static_cast<std::int32_t>(std::floor(clip->y)),
                                   static_cast<std::int32_t>(std::ceil(clip->xMax())), static_cast<std::int32_t>(std::ceil(clip->yMax()))};
        Hash(c, sizeof c);
    }
}

std::int32_t DrawList::SnapX(float v) const {
    // At scale 1.5, 10.2 and 10.3 both give 15 while 10.4 gives 16, so a move too small to reach
    // another output pixel keeps the hash.
    return static_cast<std::int32_t>(std::lround(v * _pixelScale)) - _hashShiftX;
}
std::int32_t DrawList::SnapY(float v) const {
    return static_cast<std::int32_t>(std::lround(v * _pixelScale)) - _hashShiftY;
}

// Takes a shift in output pixels off the snapped positions: at scale 1, x 130 with shift 30 hashes
// like x 100 with none. It acts on commands added afterwards, and changes neither what they store
// nor how clips and Raster corners are hashed.
void DrawList::SetHashShift(int x, int y) {
    _hashShiftX = x;
    _hashShiftY = y;
}

// Opens unit 0 when BeginUnit was not called. The returned reference points into _commands and
// lasts only until the next Push.
DrawList::Command& DrawList::Push(Kind kind, const RectF* clip, const RectF& bounds) {
    if (_units.empty()) BeginUnit(0);
    Unit& unit = _units.back();
    Command& c = _commands.emplace_back();
    c.kind = kind;
    c.clipped = clip != nullptr;
    if (clip) c.clip = *clip;
    const RectF b = clip ? bounds.Intersect(*clip) : bounds;
    if (unit.count == 0) {
        unit.bounds = b;
    } else {
        const float x0 = std::min(unit.bounds.x, b.x), y0 = std::min(unit.bounds.y, b.y);
        const float x1 = std::max(unit.bounds.xMax(), b.xMax()), y1 = std::max(unit.bounds.yMax(), b.yMax());
        unit.bounds = {x0, y0, x1 - x0, y1 - y0};
    }
    ++unit.count;
    unit.raster = unit.raster || kind == Kind::Raster || kind == Kind::Premultiplied;
    return c;
}

void DrawList::AddCopy(SDL_Texture* texture, const SDL_FRect& src, const SDL_FRect& dst, SDL_Color color,
                       SDL_BlendMode blend, bool flipX, bool flipY, SDL_Surface* pixels, const RectF* clip) {
    // Push comes before HashCommon in every Add method, because it makes sure there is a unit to
    // hash into.
    Command& c = Push(Kind::Copy, clip, {dst.x, dst.y, dst.w, dst.h});
    c.texture = texture;
    c.src = src;
    c.dst = dst;
    c.color = color;
    c.blend = blend;
    c.flipX = flipX;
    c.flipY = flipY;
    c.pixels = pixels;
    HashCommon(Kind::Copy, texture, pixels, blend, clip);
    // As the renderer will draw it: corners on whole output pixels, the source on whole texels.
    const std::int32_t key[9] = {SnapX(dst.x), SnapY(dst.y), SnapX(dst.x + dst.w), SnapY(dst.y + dst.h),
                                 static_cast<std::int32_t>(std::lround(src.x)), static_cast<std::int32_t>(std::lround(src.y)),
                                 static_cast<std::int32_t>(std::lround(src.w)), static_cast<std::int32_t>(std::lround(src.h)),
                                 (flipX ? 1 : 0) | (flipY ? 2 : 0)};
    // The far edges are snapped, not the size: x 0.4 and width 1.2 at scale 1 give edges 0 and 2,
    // though the width alone would round to 1.
    Hash(key, sizeof key);
    Hash(&color, sizeof color);
}

void DrawList::AddTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount, SDL_BlendMode blend, const RectF* clip) {
    Command& c = Push(Kind::Triangles, clip, BoundsOf(vertices, vertexCount));
    c.texture = texture;
    c.blend = blend;
    // Offsets, not pointers, because both arrays may move as they grow. The copied indices still
    // count from this command's own first vertex.
    c.firstVertex = static_cast<int>(_vertices.size());
    c.vertexCount = vertexCount;
    c.firstIndex = static_cast<int>(_indices.size());
    c.indexCount = indexCount;
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    _indices.insert(_indices.end(), indices, indices + indexCount);
    HashCommon(Kind::Triangles, texture, nullptr, blend, clip);
    for (int i = 0; i < vertexCount; ++i) {
        const SDL_Vertex& v = vertices[i];
        const std::int32_t at[2] = {SnapX(v.position.x), SnapY(v.position.y)};  // corners go to whole output pixels
        Hash(at, sizeof at);
        Hash(&v.color, sizeof v.color);
        Hash(&v.tex_coord, sizeof v.tex_coord);
    }
    Hash(indices, sizeof(int) * static_cast<std::size_t>(indexCount));
}

void DrawList::AddRaster(SDL_Surface* source, const SDL_FPoint pos[4], const SDL_FPoint uv[4], SDL_Color color,
                         SDL_BlendMode blend, const RectF* clip) {
    Command& c = Push(Kind::Raster, clip, BoundsOf(pos, 4));
    c.pixels = source;
    std::copy(pos, pos + 4, c.pos);
    std::copy(uv, uv + 4, c.uv);
    c.color = color;
    c.blend = blend;
    HashCommon(Kind::Raster, nullptr, source, blend, clip);
    // Corners go in as raw floats, so even a move smaller than a pixel changes the hash.
    Hash(pos, sizeof(SDL_FPoint) * 4);
    Hash(uv, sizeof(SDL_FPoint) * 4);
    Hash(&color, sizeof color);
}

// The result is in output pixels, while commands and offset are in reference pixels: x 10 and
// width 20 at scale 1.5 become 15 and 30. Raster and Premultiplied commands are not counted, so
// the cover may be smaller than what is really solid.
std::vector<RectF> DrawList::OpaqueCover(int first, int count, Vector2 offset) const {
    std::vector<RectF> cover;
    const float k = _pixelScale;
    const int end = std::min(first + count, static_cast<int>(_commands.size()));
    for (int i = first; i < end; ++i) {
        const Command& c = _commands[static_cast<std::size_t>(i)];
        RectF r;
        if (c.kind == Kind::Copy) {
            // The renderer writes without blending only what is opaque, and only at full alpha.
            if (c.blend != SDL_BLENDMODE_NONE || c.color.a != 255) continue;
            r = {c.dst.x, c.dst.y, c.dst.w, c.dst.h};
        } else if (c.kind == Kind::Triangles) {
            const SDL_Vertex* v = _vertices.data() + c.firstVertex;
            if (!IsAxisAlignedQuad(v, c.vertexCount, c.indexCount)) continue;
            // A texture can have clear pixels whatever its vertex colours say, so it counts only
            // when drawn without blending.
            if (c.texture && c.blend != SDL_BLENDMODE_NONE) continue;
            bool full = true;
            for (int j = 0; j < 4; ++j) full = full && v[j].color.a == 255;
            if (!full) continue;
            r = render::BoundsOf(v, 4);
        } else {
            continue;
        }
        if (c.clipped) r = r.Intersect(c.clip);
        r = Moved(r, offset);
        if (!r.IsEmpty()) cover.push_back({r.x * k, r.y * k, r.w * k, r.h * k});
    }
    return cover;
}

void DrawList::AddPremultiplied(const Uint32* pixels, int width, int height, int pitch, Vector2 at,
                                std::uint64_t version, const RectF* clip) {
    // width and height are output pixels: 300 of them at scale 1.5 take up 200 reference pixels.
    const RectF area{at.x, at.y, static_cast<float>(width) / _pixelScale, static_cast<float>(height) / _pixelScale};
    Command& c = Push(Kind::Premultiplied, clip, area);
    c.premultiplied = pixels;
    c.width = width;
    c.height = height;
    c.pitch = pitch;
    c.dst = {at.x, at.y, area.w, area.h};
    HashCommon(Kind::Premultiplied, pixels, nullptr, SDL_BLENDMODE_BLEND, clip);
    const std::int32_t key[4] = {SnapX(at.x), SnapY(at.y), width, height};
    Hash(key, sizeof key);
    // The address stays the same when the buffer is redrawn, so the caller must pass a new version
    // for the change to reach the hash.
    Hash(&version, sizeof version);
}

// Lets a caller mix in something the commands do not show. A unit that has a value but no command
// is still dropped by the next BeginUnit.
void DrawList::HashValue(std::uint64_t value) {
    if (_units.empty()) BeginUnit(0);
    Hash(&value, sizeof value);
}

void DrawList::Replay(Renderer& renderer, int first, int count, Vector2 offset) const {
    const int end = std::min(first + count, static_cast<int>(_commands.size()));
    std::vector<RectF> saved;
    bool swapped = false;
    for (int i = first; i < end; ++i) {
        const Command& c = _commands[static_cast<std::size_t>(i)];
        // Clips change only where they differ: each change sends the pending batch.
        const RectF want = Moved(c.clip, offset), have = renderer.CurrentClip();
        if (c.clipped != renderer.HasClip() ||
            (c.clipped && (want.x != have.x || want.y != have.y || want.w != have.w || want.h != have.h))) {
            std::vector<RectF> old = renderer.SwapClips(c.clipped ? std::vector<RectF>{want} : std::vector<RectF>{});
            // Only the first swap returns the caller's clips, which are put back at the end; later
            // swaps return clips set by this loop.
            if (!swapped) saved = std::move(old);
            swapped = true;
        }
        switch (c.kind) {
            case Kind::Copy: {
                const SDL_FRect dst{c.dst.x + offset.x, c.dst.y + offset.y, c.dst.w, c.dst.h};
                renderer.Copy(c.texture, c.src, dst, c.color, c.blend, c.flipX, c.flipY, c.pixels);
                break;
            }
            case Kind::Triangles: {
                // Moving a scratch copy keeps the recorded vertices fit for another replay at a
                // different offset. The next Triangles command overwrites _moved, so the pointer
                // passed on is good only until then.
                _moved.assign(_vertices.begin() + c.firstVertex, _vertices.begin() + c.firstVertex + c.vertexCount);
                for (SDL_Vertex& v : _moved) {
                    v.position.x += offset.x;
                    v.position.y += offset.y;
                }
                renderer.AddTriangles(c.texture, _moved.data(), c.vertexCount, _indices.data() + c.firstIndex,
                                      c.indexCount, c.blend);
                break;
            }
            case Kind::Premultiplied:
                renderer.BlendPremultiplied(c.premultiplied, c.width, c.height, c.pitch,
                                            {c.dst.x + offset.x, c.dst.y + offset.y});
                break;
            case Kind::Raster: {
                SDL_FPoint pos[4];
                for (int k = 0; k < 4; ++k) pos[k] = {c.pos[k].x + offset.x, c.pos[k].y + offset.y};
                renderer.RasterQuad(c.pixels, pos, c.uv, c.color, c.blend);
                break;
            }
        }
    }
    if (swapped) renderer.SwapClips(std::move(saved));
}

}  // namespace engine::render
