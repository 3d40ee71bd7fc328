#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/AlphaSpans.h"
#include "engine/render/DrawList.h"
#include "engine/render/PixelLanes.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareBlits.h"
#include "engine/render/SpriteAtlas.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::render {
namespace {
// Constructors add and destructors remove themselves here, so that ForgetPixels can reach the
// scaled-part cache of each renderer.
std::vector<Renderer*>& LiveRenderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

}  // namespace

// Counts vertices that no index uses as well. A box that is too large merely makes the occlusion
// test miss.
RectF BoundsOf(const SDL_Vertex* vertices, int count) {
    if (count <= 0) return {};
    float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, vertices[i].position.x);
        x1 = std::max(x1, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y);
        y1 = std::max(y1, vertices[i].position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Width and height stop at zero for rectangles that do not meet: x from 0 to 10 against x from 20
// to 30 gives x = 20 and w = 0, not a negative width.
RectF RectF::Intersect(const RectF& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The surface and the SDL renderer pass to the new object once both exist. Until then a failure
// has to free the surface by hand.
std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(fmt::format("Could not create the offscreen surface: {}", SDL_GetError()));
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(fmt::format("Could not create the software renderer: {}", SDL_GetError()));
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(renderer, surface, true));
}

std::unique_ptr<Renderer> Renderer::ForWindow(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    std::unique_ptr<Renderer> r(new Renderer(renderer, nullptr, false));
    if (r->_software) {
        r->_window = SDL_RenderGetWindow(renderer);
        r->UpdateOutputSize();
    }
    return r;
}

namespace {
// The layouts the canvas's own rows write: 32-bit, blue in the low byte (an unused top byte is harmless).
bool WritableFormat(const SDL_Surface* s) {
    return s && (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888);
}
}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* surface, bool owned)
    : _renderer(renderer), _surface(surface), _owned(owned) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // Kept apart from _surface because a window can have a software renderer too. info is filled
    // in only when the query succeeds, so the name is compared after that test.
    _software = SDL_GetRendererInfo(_renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
    // Room for 1024 quads at four vertices and six indices each.
    _vertices.reserve(4096);
    _indices.reserve(6144);
    UpdateOutputSize();
    LiveRenderers().push_back(this);
}

namespace {
std::vector<void (*)()>& TeardownHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}

// Output pixels of scaled parts kept at once (a few screens' worth); past it the cache starts afresh.
constexpr std::int64_t kMaxScaledArea = 4 * 1080 * 1920;
}  // namespace

// Each step multiplies before mixing in the next field, so the position of a value matters: a part
// of 2 × 3 and one of 3 × 2 normally hash apart.
std::size_t Renderer::ScaledKeyHash::operator()(const ScaledKey& k) const {
    std::size_t h = std::hash<const void*>{}(k.pixels);
    for (int v : {k.x, k.y, k.w, k.h, k.outW, k.outH}) h = h * 1000003u ^ static_cast<std::size_t>(v);
    return h;
}

// Cached parts are found by the surface's address, not its contents. Call this when the pixels
// change or the surface is freed, or a new surface at the same address would show the old picture.
void Renderer::ForgetPixels(const SDL_Surface* pixels) {
    for (Renderer* r : LiveRenderers()) r->DropScaled(pixels);
}

void Renderer::DropScaled(const SDL_Surface* pixels) {
    for (auto it = _scaled.begin(); it != _scaled.end();) {
        if (pixels && it->first.pixels != pixels) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->second.texture);
        SDL_FreeSurface(it->second.pixels);
        _scaledArea -= it->second.area;
        it = _scaled.erase(it);
    }
}

const Renderer::Scaled* Renderer::ScaledPart(SDL_Surface* pixels, const SDL_Rect& src, int outW, int outH) {
    const ScaledKey key{pixels, src.x, src.y, src.w, src.h, outW, outH};
    if (auto it = _scaled.find(key); it != _scaled.end()) return &it->second;
    const std::int64_t area = static_cast<std::int64_t>(outW) * outH;
    if (area > kMaxScaledArea / 4) return nullptr;
    if (_scaledArea + area > kMaxScaledArea) DropScaled(nullptr);
    // What SDL does on every stretched draw (scale into a surface of the output size, then copy it 1:1),
    // done once.
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, pixels->format->format);
    if (!scaled) return nullptr;
    SDL_Rect part = src;
    SDL_Texture* texture = nullptr;
    if (SDL_SoftStretchLinear(pixels, &part, scaled, nullptr) == 0) texture = SDL_CreateTextureFromSurface(_renderer, scaled);
    if (!texture) {
        SDL_FreeSurface(scaled);
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    _scaledArea += area;
    return &_scaled.emplace(key, Scaled{texture, scaled, area}).first->second;
}

// Registering the same function again has no effect. Hooks stay registered, so they run each time
// a renderer is destroyed, not just once.
void Renderer::AddTeardownHook(void (*hook)()) {
    auto& hooks = TeardownHooks();
    if (std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

Renderer::~Renderer() {
    DropScaled(nullptr);
    auto& live = LiveRenderers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // Textures belong to this renderer; the next one uploads its own.
    SpriteAtlas::ReleaseTextures();
    // The hooks and the releases above come before SDL_DestroyRenderer, which frees the renderer's
    // textures itself; destroying one of them afterwards would touch freed memory.
    for (auto hook : TeardownHooks()) hook();
    if (RenderSystem::Current() == this) RenderSystem::SetCurrent(nullptr);
    if (_owned) {
        // The software renderer draws into _surface, so it has to go first.
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_surface);
    }
}

void Renderer::UpdateOutputSize() {
    if (_window) {
        // The same surface SDL's software renderer draws into (it fetches it the same way after a resize).
        SDL_Surface* s = SDL_GetWindowSurface(_window);
        _surface = WritableFormat(s) ? s : nullptr;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    if (w == _outputWidth && h == _outputHeight && w > 0) return;
    _outputWidth = w;
    _outputHeight = h;
    // SDL letterboxes the reference canvas onto the output and scales every coordinate we send.
    SDL_RenderSetLogicalSize(_renderer, static_cast<int>(kReferenceWidth), static_cast<int>(kReferenceHeight));
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(_renderer, &sx, &sy);
    _pixelScale = std::min(sx, sy);
}

void Renderer::BeginFrame(Color clear) { BeginFrame(clear, {}); }

void Renderer::BeginFrame(Color clear, const std::vector<RectF>& covered) {
    UpdateOutputSize();
    _stats = {};
    _clips.clear();
    _occluders.clear();
    // BeginFrame starts with no clip, in _clips and in SDL alike, so one left over from the last
    // frame cannot limit the fills below.
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_Rect viewport;
    SDL_RenderGetViewport(_renderer, &viewport);
    // SDL reports the viewport in reference units, hence the scale. A shortfall of one pixel or
    // less is taken as rounding, so a canvas 999 pixels wide on an output of 1000 has no bars to
    // clear.
    if (viewport.w * _pixelScale < _outputWidth - 1 || viewport.h * _pixelScale < _outputHeight - 1) {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);  // the bars
    }
    const SDL_Color color{clear.R8(), clear.G8(), clear.B8(), 255};
    const PixelRect canvas = CanvasPixels();
    if (!_software || covered.empty()) {
        // The canvas itself, written without blending: a blended full-screen quad costs milliseconds in software.
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, 255);
        // A null rectangle fills the viewport, which is the canvas without the bars.
        SDL_RenderFillRect(_renderer, nullptr);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        _stats.clearedPixels = static_cast<std::int64_t>(canvas.x1) * canvas.y1;
        return;
    }
    PixelRegion left(canvas);
    // Largest first: the region stops cutting after a few dozen pieces.
    std::vector<PixelRect> cuts;
    // Shrinking can turn a very small rectangle inside out. Its Area is then 0 and Subtract
    // ignores it.
    for (const RectF& r : covered) cuts.push_back(InnerPixels(r));
    std::sort(cuts.begin(), cuts.end(), [](const PixelRect& a, const PixelRect& b) { return a.Area() > b.Area(); });
    for (const PixelRect& cut : cuts) left.Subtract(cut);
    for (const PixelRect& p : left.rects()) {
        FillPixels(p, color);
        _stats.clearedPixels += p.Area();
    }
}

// Call after BeginFrame, which clears the list and may change the _pixelScale used for the
// conversion. The rectangles are kept shrunk to the pixels they are sure to cover, and those too
// small to have any are dropped.
void Renderer::SetOccluders(const std::vector<RectF>& occluders) {
    Flush();
    _occluders.clear();
    for (const RectF& r : occluders)
        if (const PixelRect p = InnerPixels(r); !p.IsEmpty()) _occluders.push_back(p);
}

PixelRect Renderer::CanvasPixels() const {
    return {0, 0, static_cast<int>(std::lround(kReferenceWidth * _pixelScale)),
            static_cast<int>(std::lround(kReferenceHeight * _pixelScale))};
}

PixelRect Renderer::InnerPixels(const RectF& r) const {
    // One pixel in from each edge: the software renderer truncates the coordinates we send, so a picture
    // may land a pixel to either side of where its rounded edges say.
    const float k = _pixelScale;
    // At a scale of 0.5, x from 11 to 31 is 5.5 to 15.5 in output pixels; rounded inwards and
    // taken in by one more it becomes 7 to 14.
    return {static_cast<int>(std::ceil(r.x * k)) + 1, static_cast<int>(std::ceil(r.y * k)) + 1,
            static_cast<int>(std::floor(r.xMax() * k)) - 1, static_cast<int>(std::floor(r.yMax() * k)) - 1};
}

// The counterpart of InnerPixels: 11 to 31 at a scale of 0.5 becomes 4 to 17. What is tested for
// being hidden must be guessed too large rather than too small, or a visible edge could be
// skipped.
PixelRect Renderer::OuterPixels(float x0, float y0, float x1, float y1) const {
    const float k = _pixelScale;
    return {static_cast<int>(std::floor(x0 * k)) - 1, static_cast<int>(std::floor(y0 * k)) - 1,
            static_cast<int>(std::ceil(x1 * k)) + 1, static_cast<int>(std::ceil(y1 * k)) + 1};
}

RectF Renderer::ToReference(const PixelRect& p) const {
    // A quarter pixel in, so that the software renderer's truncation lands on exactly these pixels (which lie
    // on the canvas: the truncation goes towards zero).
    const float k = _pixelScale > 0 ? _pixelScale : 1.0f;
    const float e = _software ? 0.25f : 0.0f;
    // At a scale of 0.5, pixels 7 to 14 give x = 14.5 and w = 14.5. Scaled back, both are 7.25 and
    // truncate to 7, the wanted start and width.
    return {(static_cast<float>(p.x0) + e) / k, (static_cast<float>(p.y0) + e) / k,
            (static_cast<float>(p.x1 - p.x0) + e) / k, (static_cast<float>(p.y1 - p.y0) + e) / k};
}

// One occluder has to contain the bounds by itself. Two that cover them together do not count, and
// the draw simply goes ahead.
bool Renderer::IsOccluded(const PixelRect& bounds) const {
    for (const PixelRect& o : _occluders)
        if (o.Contains(bounds)) return true;
    return false;
}

bool Renderer::OccluderOverlaps(const PixelRect& bounds) const {
    for (const PixelRect& o : _occluders)
        if (o.Overlaps(bounds)) return true;
    return false;
}

// Blending is off so that the colour replaces what is there. It must be switched back on, because
// an untextured batch in Flush is drawn with the renderer's own blend mode.
void Renderer::FillPixels(const PixelRect& p, SDL_Color color) {
    const RectF r = ToReference(p);
    const SDL_FRect f{r.x, r.y, r.w, r.h};
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(_renderer, &f);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

// src and at must have the same size in pixels, since a piece is found in the texture by its
// offset alone. With src.x = 10 and at.x0 = 100, the piece from 120 to 150 reads texels 30 to 60.
void Renderer::CopyPieces(SDL_Texture* texture, const SDL_Rect& src, const PixelRect& at) {
    PixelRegion shown(at.Intersect(CanvasPixels()));
    for (const PixelRect& o : _occluders) shown.Subtract(o);
    for (const PixelRect& p : shown.rects()) {
        const SDL_Rect part{src.x + p.x0 - at.x0, src.y + p.y0 - at.y0, p.x1 - p.x0, p.y1 - p.y0};
        const RectF r = ToReference(p);
        const SDL_FRect d{r.x, r.y, r.w, r.h};
        SDL_RenderCopyF(_renderer, texture, &part, &d);
    }
}

// Sends the gathered triangles as one draw call. The batch keeps just the texture's pointer, so
// the texture must live until then; the batch's texture and mode stay set for the triangles that
// follow.
void Renderer::Flush() {
    if (_indices.empty()) return;
    // The mode is read when the draw is queued, so one texture can go out both ways in a frame.
    if (_batchTexture) SDL_SetTextureBlendMode(_batchTexture, _batchBlend);
    SDL_RenderGeometry(_renderer, _batchTexture, _vertices.data(), static_cast<int>(_vertices.size()),
                       _indices.data(), static_cast<int>(_indices.size()));
    ++_stats.drawCalls;
    _stats.triangles += static_cast<int>(_indices.size() / 3);
    _vertices.clear();
    _indices.clear();
}

void Renderer::Present() {
    Flush();
    if (!_owned) SDL_RenderPresent(_renderer);
}

void Renderer::AddTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount, SDL_BlendMode blend) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    // Recorded as given, before snapping, batching and culling, together with the clip in force.
    // Those steps then happen when the list is replayed.
    if (_recording) {
        _recording->AddTriangles(texture, vertices, vertexCount, indices, indexCount, blend,
                                 _clips.empty() ? nullptr : &_clips.back());
        return;
    }
    // Without a texture SDL uses the renderer's draw blend mode, which stays at BLEND between
    // calls, so another value here would only split the batch.
    if (!texture) blend = SDL_BLENDMODE_BLEND;
    if (texture != _batchTexture || blend != _batchBlend) {
        Flush();
        _batchTexture = texture;
        _batchBlend = blend;
    }
    if (!_occluders.empty()) {
        const RectF b = BoundsOf(vertices, vertexCount);
        if (IsOccluded(OuterPixels(b.x, b.y, b.xMax(), b.yMax()))) {
            ++_stats.occludedDraws;
            return;
        }
    }
    // Callers number vertices from 0 within their own call. With 10 vertices already queued, their
    // index 2 becomes 12.
    const int base = static_cast<int>(_vertices.size());
    // Corners on whole output pixels: neighbouring quads (the nine parts of a frame) then share their edges
    // exactly, where the software path would otherwise round each one its own way and leave a seam.
    const float s = _pixelScale > 0 ? _pixelScale : 1.0f;
    for (int i = 0; i < vertexCount; ++i) {
        SDL_Vertex v = vertices[i];
        // At a scale of 0.5, x = 11 lies at output pixel 5.5, rounds to 6 and goes out as 12.
        v.position.x = std::round(v.position.x * s) / s;
        v.position.y = std::round(v.position.y * s) / s;
        _vertices.push_back(v);
    }
    for (int i = 0; i < indexCount; ++i) _indices.push_back(base + indices[i]);
}

void Renderer::AddQuad(SDL_Texture* texture, const SDL_FPoint pos[4], const SDL_FPoint uv[4], SDL_Color color,
                       SDL_BlendMode blend) {
    const SDL_Color colors[4] = {color, color, color, color};
    AddQuad(texture, pos, uv, colors, blend);
}

void Renderer::AddQuad(SDL_Texture* texture, const SDL_FPoint pos[4], const SDL_FPoint uv[4],
                       const SDL_Color colors[4], SDL_BlendMode blend) {
    // Corners run around the quad, and both triangles share the diagonal from corner 0 to corner
    // 2. Without uv the texture coordinates are all zero.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{pos[i], colors[i], uv ? uv[i] : SDL_FPoint{0, 0}};
    AddTriangles(texture, v, 4, kIndices, 6, blend);
}

void Renderer::Copy(SDL_Texture* texture, const SDL_FRect& src, const SDL_FRect& dst, SDL_Color color,
                    SDL_BlendMode blend, bool flipX, bool flipY, SDL_Surface* pixels) {
    if (_recording) {
        _recording->AddCopy(texture, src, dst, color, blend, flipX, flipY, pixels, _clips.empty() ? nullptr : &_clips.back());
        return;
    }
    Flush();
    const float s = _pixelScale > 0 ? _pixelScale : 1.0f;
    auto snap = [s](float v) { return std::round(v * s) / s; };
    const float x0 = snap(dst.x), y0 = snap(dst.y), x1 = snap(dst.x + dst.w), y1 = snap(dst.y + dst.h);
    if (x1 <= x0 || y1 <= y0) return;
    SDL_FRect d{x0, y0, x1 - x0, y1 - y0};
    SDL_Rect sr{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                      std::max(1, static_cast<int>(std::lround(src.w))), std::max(1, static_cast<int>(std::lround(src.h)))};
    // A picture shown at its uploaded size stays a 1:1 copy: rounding its two edges separately must not make
    // it a pixel narrower, which would send it through the (far slower) scaling blit. Only ever widen, so
    // the parts of a sliced frame never open a gap between them.
    const float dw = static_cast<float>(sr.w) - d.w * s, dh = static_cast<float>(sr.h) - d.h * s;
    if (dw > 0.0f && dw <= 1.01f) d.w = static_cast<float>(sr.w) / s;
    if (dh > 0.0f && dh <= 1.01f) d.h = static_cast<float>(sr.h) / s;
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (pixels && _surface && !flip) texture = PrescaledFor(texture, pixels, sr, d);
    PixelRect cut;  // where the copy goes in pieces around the occluders; empty: whole
    if (!_occluders.empty()) {
        const PixelRect at{static_cast<int>(std::lround(d.x * s)), static_cast<int>(std::lround(d.y * s)),
                           static_cast<int>(std::lround((d.x + d.w) * s)), static_cast<int>(std::lround((d.y + d.h) * s))};
        if (IsOccluded(at)) {
            ++_stats.occludedDraws;
            return;
        }
        // Only a copy at its own size can be cut without moving a single pixel of what shows.
        if (!flip && sr.w == at.x1 - at.x0 && sr.h == at.y1 - at.y0 && OccluderOverlaps(at)) cut = at;
    }
    const bool tinted = color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255;
    if (tinted && cut.IsEmpty() && !flip && blend == SDL_BLENDMODE_BLEND && pixels &&
        CopyModulatedOnSurface(pixels, sr, d, color)) {
        ++_stats.drawCalls;
        _stats.triangles += 2;
        return;
    }
    if (!tinted && !flip && blend == SDL_BLENDMODE_NONE && pixels && CopyOpaqueOnSurface(pixels, sr, d, cut)) {
        ++_stats.drawCalls;
        _stats.triangles += 2;
        return;
    }
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    // The software renderer's Ex path goes through temporary surfaces: use it only to mirror.
    if (!cut.IsEmpty())
        CopyPieces(texture, sr, cut);
    else if (flip)
        SDL_RenderCopyExF(_renderer, texture, &sr, &d, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    else
        SDL_RenderCopyF(_renderer, texture, &sr, &d);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    ++_stats.drawCalls;
    _stats.triangles += 2;
}

SDL_Texture* Renderer::PrescaledFor(SDL_Texture* texture, SDL_Surface*& pixels, SDL_Rect& src, const SDL_FRect& dst) {
    if (src.x < 0 || src.y < 0 || src.x + src.w > pixels->w || src.y + src.h > pixels->h) return texture;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(_renderer, &sx, &sy);
    // The output rectangle as the software renderer truncates it.
    const int outW = static_cast<int>(dst.w * sx), outH = static_cast<int>(dst.h * sy);
    if (outW <= 0 || outH <= 0 || (outW == src.w && outH == src.h)) return texture;
    if (!_clips.empty()) {
        // A stretch cut by the clip samples a shifted part of the picture: leave that one to SDL.
        const RectF& c = _clips.back();
        const float x0 = std::floor(c.x), y0 = std::floor(c.y), x1 = std::ceil(c.xMax()), y1 = std::ceil(c.yMax());
        if (dst.x < x0 || dst.y < y0 || dst.x + dst.w > x1 || dst.y + dst.h > y1) return texture;
    }
    const Scaled* scaled = ScaledPart(pixels, src, outW, outH);
    if (!scaled) return texture;
    src = {0, 0, outW, outH};
    pixels = scaled->pixels;
    return scaled->texture;
}

void Renderer::FillRect(const RectF& r, Color color) {
    const SDL_Color c = ToSdl(color);
    if (c.a == 0 || r.IsEmpty()) return;
    if (c.a < 255 && BlendFillOnSurface(r, c)) return;
    if (c.a < 255 || _recording) {
        const SDL_FPoint pos[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
        AddQuad(nullptr, pos, nullptr, c);
        return;
    }
    // Edges rounded to whole output pixels, as a quad's corners are.
    const float k = _pixelScale;
    const PixelRect p{static_cast<int>(std::lround(r.x * k)), static_cast<int>(std::lround(r.y * k)),
                      static_cast<int>(std::lround(r.xMax() * k)), static_cast<int>(std::lround(r.yMax() * k))};
    if (p.IsEmpty()) return;
    if (IsOccluded(p)) {
        ++_stats.occludedDraws;
        return;
    }
    Flush();
    PixelRegion shown(p.Intersect(CanvasPixels()));
    for (const PixelRect& o : _occluders) shown.Subtract(o);
    for (const PixelRect& piece : shown.rects()) FillPixels(piece, c);
    ++_stats.drawCalls;
    _stats.triangles += 2;
}

namespace {

// Straight-alpha texels onto the canvas, as SDL blends: every channel c = (s × a + d × (255 − a)) / 255 and
// alpha a + d_a × (255 − a) / 255, each rounded, two channels at a time (the sums never pass 16 bits).
inline Uint32 OverStraight(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24, inv = 255 - a;
    Uint32 rb = (s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * inv + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    // The alpha lane takes 255 for the source's value: a × 255 / 255 is a itself.
    Uint32 ag = (((s >> 8) & 0xFFu) | 0x00FF0000u) * a + ((d >> 8) & 0x00FF00FFu) * inv + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// Each channel times the tint's, rounded: (c × m + 127) / 255.
inline Uint32 Modulated(Uint32 s, SDL_Color m) {
    auto mul = [](Uint32 c, Uint32 k) { return (c * k + 127) / 255; };
    return (mul(s >> 24, m.a) << 24) | (mul((s >> 16) & 0xFF, m.r) << 16) | (mul((s >> 8) & 0xFF, m.g) << 8) |
           mul(s & 0xFF, m.b);
}

// Rounded to the nearest whole number (llround is a library call, and this runs per row).
inline std::int64_t Fixed(double v) { return static_cast<std::int64_t>(v < 0.0 ? v - 0.5 : v + 0.5); }

// Texel coordinates along a row, 16.16 fixed point, at the row's first pixel and per pixel.
struct TexelWalk {
    std::int64_t u, v, du, dv;
};

// One row's span of a turned quad: nearest texels, tinted, blended (or copied) onto `out`.
// Four texels at a time, each channel in a 16-bit lane: the same roundings as the single-pixel forms above.
inline Lanes8 Round255(Lanes8 x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline Pixels4 Modulated4(Pixels4 s, Lanes8 tintRB, Lanes8 tintAG) {
    const Lanes8 rb = Round255(reinterpret_cast<Lanes8>(s & 0x00FF00FFu) * tintRB);
    const Lanes8 ag = Round255(reinterpret_cast<Lanes8>((s >> 8) & 0x00FF00FFu) * tintAG);
    return reinterpret_cast<Pixels4>(rb) | (reinterpret_cast<Pixels4>(ag) << 8);
}

// OverStraight for four: at alpha 0 it gives the canvas back, at 255 the texel, so no case per pixel.
inline Pixels4 OverStraight4(Pixels4 s, Pixels4 d) {
    const Pixels4 a = s >> 24;
    const Lanes8 alpha = reinterpret_cast<Lanes8>(a * 0x00010001u), inv = reinterpret_cast<Lanes8>((255 - a) * 0x00010001u);
    const Lanes8 rb = Round255(reinterpret_cast<Lanes8>(s & 0x00FF00FFu) * alpha +
                                reinterpret_cast<Lanes8>(d & 0x00FF00FFu) * inv);
    const Lanes8 ag = Round255(reinterpret_cast<Lanes8>(((s >> 8) & 0xFFu) | 0x00FF0000u) * alpha +
                                reinterpret_cast<Lanes8>((d >> 8) & 0x00FF00FFu) * inv);
    return reinterpret_cast<Pixels4>(rb) | (reinterpret_cast<Pixels4>(ag) << 8);
}

template <bool kClamp>
inline Uint32 Texel(const Uint8* texels, int pitch, int lastU, int lastV, const TexelWalk& w) {
    int iu = static_cast<int>(w.u >> 16), iv = static_cast<int>(w.v >> 16);
    if constexpr (kClamp) {
        iu = iu < 0 ? 0 : (iu > lastU ? lastU : iu);
        iv = iv < 0 ? 0 : (iv > lastV ? lastV : iv);
    }
    return reinterpret_cast<const Uint32*>(texels + iv * pitch)[iu];
}

template <bool kModulate, bool kCopy, bool kClamp>
void RasterSpan(const SDL_Surface* source, Uint32* out, int n, TexelWalk w, SDL_Color tint) {
    const auto* texels = static_cast<const Uint8*>(source->pixels);
    const int pitch = source->pitch, lastU = source->w - 1, lastV = source->h - 1;
    int i = 0;
    if constexpr (!kCopy) {
        const Lanes8 tintRB = reinterpret_cast<Lanes8>(Pixels4{} + ((Uint32{tint.r} << 16) | tint.b));
        const Lanes8 tintAG = reinterpret_cast<Lanes8>(Pixels4{} + ((Uint32{tint.a} << 16) | tint.g));
        for (; i + 4 <= n; i += 4) {
            // Gathered in registers: four narrow stores read back as one vector would stall the load.
            const Uint32 t0 = Texel<kClamp>(texels, pitch, lastU, lastV, w);
            const Uint32 t1 = Texel<kClamp>(texels, pitch, lastU, lastV, {w.u + w.du, w.v + w.dv, 0, 0});
            const Uint32 t2 = Texel<kClamp>(texels, pitch, lastU, lastV, {w.u + 2 * w.du, w.v + 2 * w.dv, 0, 0});
            const Uint32 t3 = Texel<kClamp>(texels, pitch, lastU, lastV, {w.u + 3 * w.du, w.v + 3 * w.dv, 0, 0});
            w.u += 4 * w.du;
            w.v += 4 * w.dv;
            if (((t0 | t1 | t2 | t3) >> 24) == 0) continue;  // all see-through
            Pixels4 s = {t0, t1, t2, t3};
            if constexpr (kModulate) s = Modulated4(s, tintRB, tintAG);
            Pixels4 d;
            std::memcpy(&d, out + i, sizeof d);
            d = (!kModulate && ((t0 & t1 & t2 & t3) >> 24) == 0xFF) ? s : OverStraight4(s, d);
            std::memcpy(out + i, &d, sizeof d);
        }
    }
    for (; i < n; ++i, w.u += w.du, w.v += w.dv) {
        Uint32 src = Texel<kClamp>(texels, pitch, lastU, lastV, w);
        if constexpr (kCopy) {
            out[i] = kModulate ? Modulated(src, tint) : src;
            continue;
        }
        if (src < 0x01000000u) continue;  // transparent
        if constexpr (kModulate) src = Modulated(src, tint);
        out[i] = src >= 0xFF000000u ? src : OverStraight(src, out[i]);
    }
}

using SpanFn = void (*)(const SDL_Surface*, Uint32*, int, TexelWalk, SDL_Color);

SpanFn PickSpan(bool modulate, bool copy, bool clamp) {
    static constexpr SpanFn kSpans[8] = {
        RasterSpan<false, false, false>, RasterSpan<false, false, true>, RasterSpan<false, true, false>,
        RasterSpan<false, true, true>,   RasterSpan<true, false, false>, RasterSpan<true, false, true>,
        RasterSpan<true, true, false>,   RasterSpan<true, true, true>};
    return kSpans[(modulate ? 4 : 0) | (copy ? 2 : 0) | (clamp ? 1 : 0)];
}

}  // namespace

bool Renderer::WritesToSurface() const {
    return _surface && !_recording && SDL_GetRenderTarget(_renderer) == nullptr;
}

PixelRect Renderer::SurfaceClip(int vx, int vy) const {
    const PixelRect viewport = {vx, vy, vx + CanvasPixels().x1, vy + CanvasPixels().y1};
    if (_clips.empty()) return viewport.Intersect({0, 0, _surface->w, _surface->h});
    // As ApplyClip hands it to SDL and SDL scales it down: whole reference pixels, then floored.
    const RectF& c = _clips.back();
    const int x = static_cast<int>(std::floor(c.x)), y = static_cast<int>(std::floor(c.y));
    const int w = static_cast<int>(std::ceil(c.xMax())) - x, h = static_cast<int>(std::ceil(c.yMax())) - y;
    if (w <= 0 || h <= 0) return {};
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(_renderer, &sx, &sy);
    const int px = static_cast<int>(std::floor(double(x) * sx)), py = static_cast<int>(std::floor(double(y) * sy));
    const PixelRect clip{vx + px, vy + py, vx + px + static_cast<int>(std::floor(double(w) * sx)),
                         vy + py + static_cast<int>(std::floor(double(h) * sy))};
    return clip.Intersect(viewport).Intersect({0, 0, _surface->w, _surface->h});
}

bool Renderer::BlendFillOnSurface(const RectF& r, SDL_Color c) {
    if (!WritesToSurface() || !WritableFormat(_surface)) return false;
    // Where SDL would put the quad AddQuad sends: corners on whole output pixels, then truncated.
    const float k = _pixelScale > 0 ? _pixelScale : 1.0f;
    const float x0 = std::round(r.x * k) / k, y0 = std::round(r.y * k) / k;
    const float w = std::round(r.xMax() * k) / k - x0, h = std::round(r.yMax() * k) / k - y0;
    if (w == 0.0f || h == 0.0f) return true;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(_renderer, &sx, &sy);
    const Vector2 origin = FlushToSurface();
    const int vx = static_cast<int>(std::lround(origin.x)), vy = static_cast<int>(std::lround(origin.y));
    const int ox = static_cast<int>(x0 * sx), oy = static_cast<int>(y0 * sy);
    const PixelRect at{ox, oy, ox + std::max(static_cast<int>(w * sx), 1), oy + std::max(static_cast<int>(h * sy), 1)};
    if (IsOccluded(at)) {
        ++_stats.occludedDraws;
        return true;
    }
    const PixelRect p = PixelRect{at.x0 + vx, at.y0 + vy, at.x1 + vx, at.y1 + vy}.Intersect(SurfaceClip(vx, vy));
    if (!p.IsEmpty()) {
        for (int y = p.y0; y < p.y1; ++y)
            BlendFillRow(reinterpret_cast<Uint32*>(static_cast<Uint8*>(_surface->pixels) + y * _surface->pitch) + p.x0,
                         p.x1 - p.x0, c);
    }
    ++_stats.drawCalls;
    _stats.triangles += 2;
    return true;
}

bool Renderer::CopyModulatedOnSurface(SDL_Surface* pixels, const SDL_Rect& src, const SDL_FRect& d, SDL_Color color) {
    if (!WritesToSurface() || !WritableFormat(_surface) || pixels->format->format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    if (src.x < 0 || src.y < 0 || src.x + src.w > pixels->w || src.y + src.h > pixels->h) return false;
    // The output rectangle as SDL truncates it; only a copy at its own size is SDL's plain blit.
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(_renderer, &sx, &sy);
    const int ox = static_cast<int>(d.x * sx), oy = static_cast<int>(d.y * sy);
    if (static_cast<int>(d.w * sx) != src.w || static_cast<int>(d.h * sy) != src.h) return false;
    const Vector2 origin = FlushToSurface();
    const int vx = static_cast<int>(std::lround(origin.x)), vy = static_cast<int>(std::lround(origin.y));
    const PixelRect at{ox + vx, oy + vy, ox + vx + src.w, oy + vy + src.h};
    const PixelRect p = at.Intersect(SurfaceClip(vx, vy));
    if (p.IsEmpty()) return true;
    const auto* in = static_cast<const Uint8*>(pixels->pixels);
    for (int y = p.y0; y < p.y1; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(in + (src.y + y - at.y0) * pixels->pitch) + src.x + (p.x0 - at.x0);
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(_surface->pixels) + y * _surface->pitch) + p.x0;
        BlendModulatedRow(row, out, p.x1 - p.x0, color);
    }
    return true;
}

bool Renderer::CopyOpaqueOnSurface(SDL_Surface* pixels, const SDL_Rect& src, const SDL_FRect& d, const PixelRect& cut) {
    // A window's surface without alpha makes SDL convert every pixel of such a copy; ours copies the rows
    // (the unused top byte takes the texel's full alpha).
    if (!WritesToSurface() || !WritableFormat(_surface) || pixels->format->format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    if (src.x < 0 || src.y < 0 || src.x + src.w > pixels->w || src.y + src.h > pixels->h) return false;
    PixelRect at = cut;  // canvas pixels
    if (at.IsEmpty()) {
        float sx = 1.0f, sy = 1.0f;
        SDL_RenderGetScale(_renderer, &sx, &sy);
        if (static_cast<int>(d.w * sx) != src.w || static_cast<int>(d.h * sy) != src.h) return false;
        const int ox = static_cast<int>(d.x * sx), oy = static_cast<int>(d.y * sy);
        at = {ox, oy, ox + src.w, oy + src.h};
    }
    const Vector2 origin = FlushToSurface();
    const int vx = static_cast<int>(std::lround(origin.x)), vy = static_cast<int>(std::lround(origin.y));
    const PixelRect clip = SurfaceClip(vx, vy);
    PixelRegion shown(cut.IsEmpty() ? at : at.Intersect(CanvasPixels()));
    if (!cut.IsEmpty())
        for (const PixelRect& o : _occluders) shown.Subtract(o);
    const auto* in = static_cast<const Uint8*>(pixels->pixels);
    for (const PixelRect& piece : shown.rects()) {
        const PixelRect p = PixelRect{piece.x0 + vx, piece.y0 + vy, piece.x1 + vx, piece.y1 + vy}.Intersect(clip);
        if (p.IsEmpty()) continue;
        const int u = src.x + (p.x0 - vx - at.x0), v = src.y + (p.y0 - vy - at.y0);
        for (int y = p.y0; y < p.y1; ++y)
            std::memcpy(static_cast<Uint8*>(_surface->pixels) + y * _surface->pitch + p.x0 * 4,
                        in + (v + y - p.y0) * pixels->pitch + u * 4, static_cast<std::size_t>(p.x1 - p.x0) * 4);
    }
    return true;
}

void Renderer::RasterQuad(SDL_Surface* source, const SDL_FPoint pos[4], const SDL_FPoint uv[4], SDL_Color color,
                          SDL_BlendMode blend) {
    if (!_surface || !source || color.a == 0) return;
    if (_recording) {
        _recording->AddRaster(source, pos, uv, color, blend, _clips.empty() ? nullptr : &_clips.back());
        return;
    }
    const Vector2 origin = FlushToSurface();
    const float k = _pixelScale, ox = origin.x, oy = origin.y;
    auto dev = [&](SDL_FPoint p) { return SDL_FPoint{p.x * k + ox, p.y * k + oy}; };
    const SDL_FPoint p0 = dev(pos[0]), p1 = dev(pos[1]), p2 = dev(pos[2]), p3 = dev(pos[3]);
    const float e1x = p1.x - p0.x, e1y = p1.y - p0.y, e2x = p3.x - p0.x, e2y = p3.y - p0.y;
    const float det = e1x * e2y - e1y * e2x;
    if (std::fabs(det) < 1e-6f) return;
    // Screen point → (s, t) across the quad's two edges, then → texel.
    const float sx = e2y / det, sy = -e2x / det, tx = -e1y / det, ty = e1x / det;
    const float tw = static_cast<float>(source->w), th = static_cast<float>(source->h);
    const float u0 = uv[0].x * tw, v0 = uv[0].y * th;
    const float us = (uv[1].x - uv[0].x) * tw, vs = (uv[1].y - uv[0].y) * th;
    const float ut = (uv[3].x - uv[0].x) * tw, vt = (uv[3].y - uv[0].y) * th;

    const RectF clip = CurrentClip();
    float minX = std::min({p0.x, p1.x, p2.x, p3.x}), maxX = std::max({p0.x, p1.x, p2.x, p3.x});
    float minY = std::min({p0.y, p1.y, p2.y, p3.y}), maxY = std::max({p0.y, p1.y, p2.y, p3.y});
    minX = std::max({minX, clip.x * k + ox, 0.0f});
    minY = std::max({minY, clip.y * k + oy, 0.0f});
    maxX = std::min({maxX, clip.xMax() * k + ox, static_cast<float>(_surface->w)});
    maxY = std::min({maxY, clip.yMax() * k + oy, static_cast<float>(_surface->h)});
    const int x0 = static_cast<int>(std::floor(minX)), x1 = static_cast<int>(std::ceil(maxX));
    const int y0 = static_cast<int>(std::floor(minY)), y1 = static_cast<int>(std::ceil(maxY));
    if (x0 >= x1 || y0 >= y1) return;
    const int vx = static_cast<int>(std::lround(ox)), vy = static_cast<int>(std::lround(oy));
    if (!_occluders.empty() && IsOccluded({x0 - vx, y0 - vy, x1 - vx, y1 - vy})) {
        ++_stats.occludedDraws;
        return;
    }

    const bool copy = blend == SDL_BLENDMODE_NONE;
    const bool modulate = color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255;
    // Texels per pixel along a row, 16.16.
    constexpr double kOne = 65536.0;
    const std::int64_t du = Fixed((static_cast<double>(us) * sx + static_cast<double>(ut) * tx) * kOne);
    const std::int64_t dv = Fixed((static_cast<double>(vs) * sx + static_cast<double>(vt) * tx) * kOne);
    const float perSx = std::fabs(sx) < 1e-9f ? 0.0f : 1.0f / sx, perTx = std::fabs(tx) < 1e-9f ? 0.0f : 1.0f / tx;
    const std::int64_t uEnd = static_cast<std::int64_t>(source->w) << 16, vEnd = static_cast<std::int64_t>(source->h) << 16;
    SDL_LockSurface(_surface);
    SDL_LockSurface(source);
    for (int y = y0; y < y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f - p0.y;
        const float px = static_cast<float>(x0) + 0.5f - p0.x;
        // s and t at the row's first pixel, and the x range where both stay inside [0, 1).
        const float sRow = px * sx + py * sy, tRow = px * tx + py * ty;
        float lo = 0.0f, hi = static_cast<float>(x1 - x0);
        // An estimate (reciprocals, not divisions): the ends are settled exactly below.
        auto limit = [&](float start, float step, float perStep) {
            if (std::fabs(step) < 1e-9f) {
                if (start < 0.0f || start >= 1.0f) hi = lo - 1.0f;
                return;
            }
            float a = -start * perStep, b = (1.0f - start) * perStep;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a);
            hi = std::min(hi, b);
        };
        limit(sRow, sx, perSx);
        limit(tRow, tx, perTx);
        if (hi <= lo) continue;
        int first = std::max(0, static_cast<int>(std::ceil(lo - 0.0001f)));
        int last = std::min(x1 - x0, static_cast<int>(std::ceil(hi)));
        // s and t are monotonic along the row, so the pixels whose centres lie inside form one run: settle its
        // ends with the exact test (the estimate can be a pixel off where an edge meets a centre) and the rest
        // needs none.
        auto inside = [&](int i) {
            const float s = sRow + sx * static_cast<float>(i), t = tRow + tx * static_cast<float>(i);
            return s >= 0.0f && s < 1.0f && t >= 0.0f && t < 1.0f;
        };
        while (first < last && !inside(first)) ++first;
        while (last > first && !inside(last - 1)) --last;
        if (first >= last) continue;
        while (first > 0 && inside(first - 1)) --first;
        while (last < x1 - x0 && inside(last)) ++last;
        const float s = sRow + sx * static_cast<float>(first), t = tRow + tx * static_cast<float>(first);
        TexelWalk w{Fixed((u0 + static_cast<double>(us) * s + static_cast<double>(ut) * t) * kOne),
                    Fixed((v0 + static_cast<double>(vs) * s + static_cast<double>(vt) * t) * kOne), du, dv};
        // The walk is linear: inside the texture at both ends, inside all along.
        const std::int64_t n1 = last - first - 1, uLast = w.u + du * n1, vLast = w.v + dv * n1;
        const bool clamp = std::min(w.u, uLast) < 0 || std::max(w.u, uLast) >= uEnd || std::min(w.v, vLast) < 0 ||
                           std::max(w.v, vLast) >= vEnd;
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(_surface->pixels) + y * _surface->pitch) + x0;
        PickSpan(modulate, copy, clamp)(source, out + first, last - first, w, color);
    }
    SDL_UnlockSurface(source);
    SDL_UnlockSurface(_surface);
    ++_stats.drawCalls;
    _stats.triangles += 2;
}

namespace {

// out = s + d × (255 − a) / 255 for one pixel, two channels at a time, rounded as a division by 255; a
// transparent source leaves the pixel alone.
Uint32 OverPremultiplied(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    if (a == 255) return s;
    if (a == 0) return d;
    const Uint32 inv = 255 - a;
    Uint32 rb = (d & 0x00FF00FFu) * inv + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    Uint32 ag = ((d >> 8) & 0x00FF00FFu) * inv + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return s + rb + ag;
}

// The same several pixels at a time, each channel in a 16-bit lane (the products never reach past 16 bits, so
// the lanes give the bytes the pairs above give): four wide (SSE2 here, SIMD128 on the web) or, where the
// processor has AVX2, eight. P holds the pixels, L their channels; `d` by reference, since returning a
// 32-byte vector from a function built without AVX would change the calling convention.
template <typename P, typename L>
inline void OverPremultipliedLanes(const P& s, P& d) {
    const P a = s >> 24;
    const L inv = reinterpret_cast<L>((255 - a) * 0x00010001u);
    L rb = reinterpret_cast<L>(d & 0x00FF00FFu) * inv + 0x80;
    rb = (rb + (rb >> 8)) >> 8;
    L ag = reinterpret_cast<L>((d >> 8) & 0x00FF00FFu) * inv + 0x80;
    ag = (ag + (ag >> 8)) & 0xFF00;
    const P blended = s + reinterpret_cast<P>(rb) + reinterpret_cast<P>(ag);
    const auto keep = reinterpret_cast<P>(a == 0);
    d = (d & keep) | (blended & ~keep);
}

#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
__attribute__((target("avx2"))) int BlendPremultipliedRow8(const Uint32* in, Uint32* out, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        Pixels8 s, d;
        std::memcpy(&s, in + i, sizeof s);
        std::memcpy(&d, out + i, sizeof d);
        OverPremultipliedLanes<Pixels8, Lanes16>(s, d);
        std::memcpy(out + i, &d, sizeof d);
    }
    return i;
}

#endif

void BlendPremultipliedRow(const Uint32* in, Uint32* out, int n) {
    int i = 0;
#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
    if (n >= 8 && HasAvx2()) i = BlendPremultipliedRow8(in, out, n);
#endif
    for (; i + 4 <= n; i += 4) {
        Pixels4 s, d;
        std::memcpy(&s, in + i, sizeof s);
        std::memcpy(&d, out + i, sizeof d);
        OverPremultipliedLanes<Pixels4, Lanes8>(s, d);
        std::memcpy(out + i, &d, sizeof d);
    }
    for (; i < n; ++i) out[i] = OverPremultiplied(in[i], out[i]);
}

}  // namespace

// Empties both queues, this class's batch and SDL's own, so that the surface is up to date for
// direct writes. Returns the canvas corner in output pixels, which is how far the bars push it in.
Vector2 Renderer::FlushToSurface() {
    Flush();
    SDL_RenderFlush(_renderer);
    SDL_Rect viewport;
    SDL_RenderGetViewport(_renderer, &viewport);
    return {static_cast<float>(viewport.x) * _pixelScale, static_cast<float>(viewport.y) * _pixelScale};
}

void Renderer::BlendPremultiplied(const Uint32* pixels, int width, int height, int pitch, Vector2 at,
                                  const AlphaSpans* spans) {
    if (!_surface || !pixels || width <= 0 || height <= 0) return;
    const Vector2 origin = FlushToSurface();
    const float k = _pixelScale, ox = origin.x, oy = origin.y;
    const int left = static_cast<int>(std::lround(at.x * k + ox)), top = static_cast<int>(std::lround(at.y * k + oy));
    // The clip as ApplyClip gives it to SDL: whole reference pixels, rounded outwards.
    const RectF c = CurrentClip();
    const int x0 = std::max({left, static_cast<int>(std::floor(c.x) * k + ox), 0});
    const int y0 = std::max({top, static_cast<int>(std::floor(c.y) * k + oy), 0});
    const int x1 = std::min({left + width, static_cast<int>(std::ceil(c.xMax()) * k + ox), _surface->w});
    const int y1 = std::min({top + height, static_cast<int>(std::ceil(c.yMax()) * k + oy), _surface->h});
    if (x0 >= x1 || y0 >= y1) return;
    if (spans && (spans->width() != width || spans->height() != height)) spans = nullptr;
    SDL_LockSurface(_surface);
    for (int y = y0; y < y1; ++y) {
        const Uint32* in = pixels + static_cast<std::ptrdiff_t>(y - top) * pitch;
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(_surface->pixels) + y * _surface->pitch) + left;
        if (!spans) {
            BlendPremultipliedRow(in + (x0 - left), out + (x0 - left), x1 - x0);
            continue;
        }
        for (const AlphaSpans::Span* s = spans->RowBegin(y - top); s != spans->RowEnd(y - top); ++s) {
            const int a = std::max(s->x0, x0 - left), b = std::min(s->x1, x1 - left);
            if (a >= b) continue;
            if (s->kind == AlphaSpans::Kind::Opaque)
                std::memcpy(out + a, in + a, sizeof(Uint32) * static_cast<std::size_t>(b - a));
            else
                BlendPremultipliedRow(in + a, out + a, b - a);
        }
    }
    SDL_UnlockSurface(_surface);
    ++_stats.drawCalls;
    _stats.triangles += 2;
}

// No clip means the whole canvas, so the first pushed clip is already limited to it.
RectF Renderer::CurrentClip() const {
    return _clips.empty() ? RectF{0, 0, kReferenceWidth, kReferenceHeight} : _clips.back();
}

// Triangles in the batch were queued under the old clip, so they go out before it changes. While
// recording, the stack just supplies the clip stored with each command and SDL is left alone.
// Intersecting with the current clip means a nested clip cannot show more than its parent.
void Renderer::PushClip(const RectF& rect) {
    if (!_recording) Flush();
    _clips.push_back(CurrentClip().Intersect(rect));
    if (!_recording) ApplyClip();
}

void Renderer::PopClip() {
    if (!_recording) Flush();
    if (!_clips.empty()) _clips.pop_back();
    if (!_recording) ApplyClip();
}

// Exchanges the whole stack and returns the old one, so a second call with that result puts it
// back. The new rectangles are taken as given, without intersecting them with the current clip.
std::vector<RectF> Renderer::SwapClips(std::vector<RectF> clips) {
    Flush();
    std::swap(clips, _clips);
    ApplyClip();
    return clips;
}

namespace {
// Goes up with each texture reported destroyed. Code that keeps raw texture pointers can compare
// it with the number it saw earlier, since a new texture may reuse an old address.
std::uint64_t g_textureGeneration = 0;
}  // namespace

std::uint64_t Renderer::textureGeneration() { return g_textureGeneration; }
void Renderer::NoteTextureDestroyed() { ++g_textureGeneration; }

// Draws into target under an empty clip stack, starting from transparent, and then restores the
// screen. Calls must not be nested, because the end returns to the screen rather than to an outer
// target. False means the target was refused and draw was not run.
bool Renderer::DrawIntoTexture(SDL_Texture* target, const std::function<void()>& draw) {
    Flush();
    float sx = 1.0f, sy = 1.0f;
    // Read before the switch, because a texture target starts with its own scale. Setting it again
    // keeps reference coordinates at the same pixel density as on screen.
    SDL_RenderGetScale(_renderer, &sx, &sy);
    if (SDL_SetRenderTarget(_renderer, target) != 0) return false;
    std::vector<RectF> saved = std::move(_clips);
    _clips.clear();
    SDL_RenderSetScale(_renderer, sx, sy);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    draw();
    // Triangles still in the batch belong to the texture and would land on the screen if the
    // target changed first.
    Flush();
    SDL_SetRenderTarget(_renderer, nullptr);  // brings back the screen's scale, viewport and clip
    _clips = std::move(saved);
    ApplyClip();
    return true;
}

void Renderer::ApplyClip() {
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    // SDL takes whole numbers here: x from 10.3 to 20.2 becomes a start of 10 and a width of 11.
    const RectF& c = _clips.back();
    // Whole reference pixels, rounded outwards by at most one output pixel.
    SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
               static_cast<int>(std::ceil(c.xMax()) - std::floor(c.x)),
               static_cast<int>(std::ceil(c.yMax()) - std::floor(c.y))};
    if (r.w <= 0 || r.h <= 0) r = {-10, -10, 1, 1};  // nothing visible; an empty rect would mean "no clip"
    SDL_RenderSetClipRect(_renderer, &r);
}

std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> Renderer::ReadPixels() {
    Flush();
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> out(nullptr, SDL_FreeSurface);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, _outputWidth, _outputHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return out;
    // Read the whole output, bars included: the viewport is the letterboxed canvas.
    SDL_Rect viewport;
    SDL_RenderGetViewport(_renderer, &viewport);
    // With the logical size off, the read covers the full output. It is set again before the
    // result is checked, so a failed read leaves the renderer ready to draw, and the clip has to
    // be applied anew afterwards.
    SDL_RenderSetLogicalSize(_renderer, 0, 0);
    SDL_RenderSetViewport(_renderer, nullptr);
    const int rc = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
    SDL_RenderSetLogicalSize(_renderer, static_cast<int>(kReferenceWidth), static_cast<int>(kReferenceHeight));
    ApplyClip();
    if (rc != 0) {
        Log::Error(fmt::format("Could not read the frame: {}", SDL_GetError()));
        // out has not taken the surface yet, so it is freed by hand and the caller gets null.
        SDL_FreeSurface(s);
        return out;
    }
    out.reset(s);
    return out;
}

}  // namespace engine::render
