#pragma once

#include "engine/core/Matrix2D.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <functional>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class GameObject;
}

namespace engine::ui {

/// A scroll view's cells while its content moves: drawn once into a picture that reaches past the viewport
/// on both sides along the scroll, which is then only moved, the viewport's clip showing its part. Each
/// frame the cells in view are taken down (not drawn) where the picture was made and compared with what it
/// holds, so a cell that changed shows at once (the picture is made again), and so does one that comes into
/// view from beyond its edge. Standing still, the cells are drawn as usual again: a cached group around the
/// list keeps them from then on.
class ScrollPicture final {
public:
    /// How the canvas draws one cell: its walk of `cell` under `view`, placed by the content's
    /// `contentToWorld`.
    using DrawCell = std::function<void(GameObject& cell, const Matrix2D& view, const Matrix2D& contentToWorld)>;

    /// Frames the content must stand still before its cells are drawn as usual again.
    static constexpr int kStillFrames = 8;

    struct FrameStats {
        bool used = false;     // the cells came from the picture
        bool rebuilt = false;  // the picture was made this frame
        int checked = 0;       // cells taken down to compare
    };

    ScrollPicture();
    ~ScrollPicture();
    ScrollPicture(const ScrollPicture&) = delete;
    ScrollPicture& operator=(const ScrollPicture&) = delete;

    const FrameStats& lastFrame() const { return _stats; }

    /// `toWorld` of a content moved by less than an output pixel, so that its offset from rest (its anchored
    /// position) falls on whole output pixels, and a tenth of a pixel on: a picture of it moved by whole pixels
    /// is then what drawing it there shows, and the cells do not shimmer between pixels while they glide.
    static Matrix2D Snapped(const Matrix2D& view, const Matrix2D& parentToWorld, const Matrix2D& toWorld,
                            Vector2 anchoredPosition, float pixelScale);

    /// Draws the cells of `content`, placed by `contentToWorld` (snapped), that the renderer's clip (the
    /// viewport) shows; false when they are to be drawn as usual this frame. `vertical` / `horizontal`: the
    /// directions the content scrolls in, which the picture reaches along.
    bool Draw(render::Renderer& renderer, GameObject& content, const Matrix2D& view, const Matrix2D& contentToWorld,
              bool vertical, bool horizontal, const DrawCell& drawCell);

    /// Lets the picture go (the list is hidden, or its renderer goes away).
    void Drop();

private:
    struct Cell {
        Ref<GameObject> object;
        render::RectF bounds;  // on screen as the picture was made
        std::uint64_t hash = 0;
    };

    bool Fits(render::Renderer& renderer, GameObject& content, const Matrix2D& view, const Matrix2D& contentToWorld,
              const render::RectF& clip, const DrawCell& drawCell);
    bool Build(render::Renderer& renderer, GameObject& content, const Matrix2D& view, const Matrix2D& contentToWorld,
               const render::RectF& clip, bool vertical, bool horizontal, const DrawCell& drawCell);
    bool Rasterise(render::Renderer& renderer);
    void Show(render::Renderer& renderer, Vector2 moved);
    /// Takes `cell` down into the list; the hash of what it drew.
    std::uint64_t Record(GameObject& cell, const Matrix2D& view, const Matrix2D& contentToWorld,
                         const DrawCell& drawCell);
    static std::uint64_t Signature(const GameObject& content);
    /// How far past a `view` long the picture reaches on a side: further on the side `heading` points to.
    static float Reach(float view, float pixelScale, bool scrolls, float heading);
    static void DropAll();

    render::DrawList _list;
    std::vector<Cell> _cells;
    Matrix2D _toScreen;  // the content's, as the picture was made
    render::RectF _band;                  // what it covers, on screen as it was made
    render::RectF _reach;                 // where the cells were then
    std::uint64_t _signature = 0;
    bool _built = false;
    bool _raster = false;  // a cell drew something only the screen can take
    SDL_Texture* _texture = nullptr;
    std::vector<std::uint32_t> _pixels;  // premultiplied, blended onto the offscreen surface (kept for a window too)
    int _width = 0, _height = 0;
    bool _opaque = false;
    std::uint64_t _version = 0;
    SDL_Renderer* _owner = nullptr;
    float _ownerScale = 0.0f;

    std::int64_t _frame = 0;
    std::int64_t _moved = -1000;  // frame the content last moved
    std::int64_t _pausedUntil = 0;
    Vector2 _lastScrolled;  // output pixels
    Vector2 _lastAt;
    Vector2 _heading;  // per axis, +1 where the cells come into view from further down or right
    int _rebuilds = 0;  // in the current window of frames
    std::int64_t _windowStart = 0;
    FrameStats _stats;
};

}  // namespace engine::ui
