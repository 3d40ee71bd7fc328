#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/PixelRegion.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine::render {

class AlphaSpans;
class DrawList;

/// An axis-aligned rectangle; in screen space (reference pixels, origin top-left, y down) unless noted.
struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    float xMax() const { return x + w; }
    float yMax() const { return y + h; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    RectF Intersect(const RectF& o) const;
    bool IsEmpty() const { return w <= 0 || h <= 0; }
};

/// The screen area the vertices span.
RectF BoundsOf(const SDL_Vertex* vertices, int count);

/// The drawing surface: an SDL_Renderer addressed in reference pixels of the 1080 × 1920 canvas, letterboxed
/// onto its output. Triangles are batched per texture and clip and go out through SDL_RenderGeometry.
/// Headless runs draw into an offscreen software surface, which gives the same bytes on every machine.
class Renderer final {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    /// A software renderer over a fresh surface of `width` × `height` output pixels; no display needed.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
    /// Draws through a window's renderer, which stays owned by the window. With SDL's software renderer the
    /// window's own pixels are the surface, written as an offscreen one is.
    static std::unique_ptr<Renderer> ForWindow(SDL_Renderer* renderer);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    SDL_Renderer* sdl() const { return _renderer; }
    /// The pixels the frame is drawn into, where this renderer may write them itself: the offscreen surface,
    /// or a software window's own; nullptr for a GPU window.
    SDL_Surface* surface() const { return _surface; }
    int outputWidth() const { return _outputWidth; }
    int outputHeight() const { return _outputHeight; }
    /// Output pixels per reference pixel (0.5 in a 540 × 960 window).
    float pixelScale() const { return _pixelScale; }

    /// Starts a frame: re-reads the output size (window resizes) and clears to `clear` with black bars.
    void BeginFrame(Color clear);
    /// The same, but on software targets (where clearing costs as much as a full-screen picture) the clear
    /// leaves out the screen rectangles in `covered`: opaque draws of this frame paint them whole.
    void BeginFrame(Color clear, const std::vector<RectF>& covered);
    /// Screen rectangles that opaque pictures drawn later in the frame will cover. While any are set, a copy at
    /// its own size and an opaque fill are cut around them and any other draw lying wholly under one is left
    /// out. Pass an empty list before drawing what goes on top.
    void SetOccluders(const std::vector<RectF>& occluders);
    /// Sends the pending batch.
    void Flush();
    /// Shows the frame (windows only; offscreen frames are read with ReadPixels).
    void Present();

    /// Two triangles; corners in the order top-left, top-right, bottom-right, bottom-left. texture may be
    /// nullptr for a flat colour.
    /// `blend` NONE is for opaque pictures drawn at full alpha (much cheaper in software).
    void AddQuad(SDL_Texture* texture, const SDL_FPoint pos[4], const SDL_FPoint uv[4], SDL_Color color,
                 SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    void AddQuad(SDL_Texture* texture, const SDL_FPoint pos[4], const SDL_FPoint uv[4], const SDL_Color colors[4],
                 SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    void AddTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    /// A flat rectangle; an opaque colour is written without blending.
    void FillRect(const RectF& rect, Color color);
    /// An axis-aligned part of a texture: src in texture pixels, dst in reference pixels; drawn as a copy,
    /// which the software renderer blits far faster than the same quad as triangles. `pixels` (the texture's
    /// own pixels, software targets only) lets a stretched part be scaled once and then copied 1:1.
    void Copy(SDL_Texture* texture, const SDL_FRect& src, const SDL_FRect& dst, SDL_Color color, SDL_BlendMode blend,
              bool flipX, bool flipY, SDL_Surface* pixels = nullptr);
    /// `pixels` are going away: drops every scaled copy made from them.
    static void ForgetPixels(const SDL_Surface* pixels);

    /// A textured quad (corners as AddQuad) drawn straight into the offscreen surface from `source` pixels,
    /// sampling the nearest texel: the software renderer's own path for rotated or mirrored quads is many
    /// times slower. Offscreen renderers only.
    void RasterQuad(SDL_Surface* source, const SDL_FPoint pos[4], const SDL_FPoint uv[4], SDL_Color color,
                    SDL_BlendMode blend);

    /// Clips to `rect` intersected with the current clip until the matching PopClip.
    void PushClip(const RectF& rect);
    void PopClip();
    bool HasClip() const { return !_clips.empty(); }
    RectF CurrentClip() const;

    /// The frame drawn so far, as an ARGB8888 surface at output size; nullptr on failure.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> ReadPixels();

    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int occludedDraws = 0;       ///< draws left out whole under occluders
        std::int64_t clearedPixels = 0;  ///< output pixels the clear wrote (bars aside)
    };
    const Stats& stats() const { return _stats; }

    /// Runs before any renderer is destroyed, so caches can drop the textures it owns.
    static void AddTeardownHook(void (*hook)());

    /// While set, Copy, AddTriangles and RasterQuad go into `list` instead of being drawn, each with the
    /// clip it would have had (clips are still pushed and popped). nullptr draws again.
    void Record(DrawList* list) { _recording = list; }
    DrawList* recording() const { return _recording; }
    /// Replaces the clip stack (outermost first), returning the old one.
    std::vector<RectF> SwapClips(std::vector<RectF> clips);
    /// Runs `draw` with `target` (a render-target texture of this renderer) as the output, cleared to
    /// transparent, reference pixels at the same scale as on the screen and no clip; false if the target
    /// could not be set.
    bool DrawIntoTexture(SDL_Texture* target, const std::function<void()>& draw);
    /// Blends `width` × `height` premultiplied ARGB8888 pixels (`pitch` pixels a row) 1:1 onto the offscreen
    /// surface, their top-left at `at` (reference pixels on the output pixel grid), under the current clip:
    /// a picture drawn into a transparent texture comes out premultiplied. Offscreen renderers only. With
    /// `spans` (made from the same pixels) the bare parts are skipped and the solid ones copied.
    void BlendPremultiplied(const Uint32* pixels, int width, int height, int pitch, Vector2 at,
                            const AlphaSpans* spans = nullptr);
    /// Grows whenever a texture is destroyed: a new picture may then come at an old one's address.
    static std::uint64_t textureGeneration();
    static void NoteTextureDestroyed();

private:
    // A part of a picture already scaled to the output size it is drawn at.
    struct ScaledKey {
        const SDL_Surface* pixels;
        int x, y, w, h, outW, outH;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        std::size_t operator()(const ScaledKey& k) const;
    };
    struct Scaled {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;  // the texture's pixels, for the draws the surface blends itself
        std::int64_t area = 0;
    };

    Renderer(SDL_Renderer* renderer, SDL_Surface* surface, bool owned);
    // `pixels` becomes the scaled part's own when the texture is replaced by it.
    SDL_Texture* PrescaledFor(SDL_Texture* texture, SDL_Surface*& pixels, SDL_Rect& src, const SDL_FRect& dst);
    const Scaled* ScaledPart(SDL_Surface* pixels, const SDL_Rect& src, int outW, int outH);
    void DropScaled(const SDL_Surface* pixels);
    void ApplyClip();
    /// Sends everything queued so the offscreen surface can be written directly; returns where the
    /// letterboxed canvas starts on it (output pixels).
    Vector2 FlushToSurface();
    void UpdateOutputSize();
    // Output pixels of the canvas (origin at its top-left corner) a rectangle of reference pixels covers
    // surely (inner) or may touch (outer).
    PixelRect CanvasPixels() const;
    PixelRect InnerPixels(const RectF& r) const;
    PixelRect OuterPixels(float x0, float y0, float x1, float y1) const;
    RectF ToReference(const PixelRect& p) const;
    bool IsOccluded(const PixelRect& bounds) const;
    bool OccluderOverlaps(const PixelRect& bounds) const;
    void FillPixels(const PixelRect& p, SDL_Color color);
    // Draws SDL's software renderer would send through its generic blitter, written straight into the
    // offscreen surface with SDL's arithmetic instead; false where that cannot be done the same way.
    bool WritesToSurface() const;
    PixelRect SurfaceClip(int vx, int vy) const;
    bool BlendFillOnSurface(const RectF& rect, SDL_Color color);
    bool CopyModulatedOnSurface(SDL_Surface* pixels, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color color);
    bool CopyOpaqueOnSurface(SDL_Surface* pixels, const SDL_Rect& src, const SDL_FRect& dst, const PixelRect& cut);
    void CopyPieces(SDL_Texture* texture, const SDL_Rect& src, const PixelRect& at);

    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;
    SDL_Window* _window = nullptr;  // a software window, whose surface is fetched again each frame (resizes)
    bool _owned = false;
    int _outputWidth = 0;
    int _outputHeight = 0;
    float _pixelScale = 1.0f;
    bool _software = false;
    std::vector<PixelRect> _occluders;

    SDL_Texture* _batchTexture = nullptr;
    SDL_BlendMode _batchBlend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<RectF> _clips;
    Stats _stats;
    std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> _scaled;
    std::int64_t _scaledArea = 0;
    DrawList* _recording = nullptr;
};

inline SDL_Color ToSdl(Color c) { return SDL_Color{c.R8(), c.G8(), c.B8(), c.A8()}; }

}  // namespace engine::render
