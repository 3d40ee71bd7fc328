#pragma once

#include "engine/core/Component.h"
#include "engine/render/AlphaSpans.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::ui {

/// Draws the UI below it from textures while it does not change: a panel that stands still costs a copy
/// or two a frame instead of every frame, picture and glyph it is made of. Nothing has to report a change:
/// each frame the subtree's drawing is taken down (not drawn), object by object; objects whose drawing is
/// the same as last frame's and has been for a while are drawn, in runs, from textures made when the run
/// last changed, and the others (a counter, a bar filling up) are drawn as usual, in their place between
/// the runs, so what shows is what drawing it all would show. A subtree that keeps changing nearly
/// everywhere (sliding, fading) soon stops being taken down and is drawn directly for a while.
class CachedGroup final : public Component {
public:
    CachedGroup();
    ~CachedGroup() override;

    /// Frames an object's drawing must stay the same before it is drawn from a texture (doubled, up to a
    /// limit, for an object that changes again soon after).
    static constexpr int kSettleFrames = 30;

    struct FrameStats {
        int fromCache = 0;   // runs copied from their texture
        int rasterised = 0;  // runs drawn into their texture this frame
        int live = 0;        // objects drawn as usual
        bool direct = false; // the whole subtree drawn as usual, nothing taken down
    };
    const FrameStats& lastFrame() const { return _stats; }

    /// Every group draws its subtree directly while set, leaving its textures and what it knows untouched:
    /// the frame without caches, to compare with.
    static void DrawAllDirectly(bool direct);
    static bool DrawingAllDirectly();

    /// Draws the subtree: `walk` draws it as it would be drawn without the cache (the canvas's walk).
    void Draw(render::Renderer& renderer, const std::function<void()>& walk);

    void OnDisable() override;

private:
    struct UnitState {
        std::uint64_t hash = 0;
        std::int64_t changed = 0;  // frame of the last change
        std::int64_t seen = 0;
        int settle = kSettleFrames;
    };
    struct Run {
        SDL_Texture* texture = nullptr;  // drawn into; straight alpha for a window's renderer
        std::vector<std::uint32_t> pixels;  // premultiplied, for the offscreen surface
        render::AlphaSpans spans;           // of those pixels: what is bare, solid or blended
        std::vector<render::PixelRect> solid;  // opaque parts of the texture, copied without blending
        int width = 0, height = 0;  // output pixels
        std::uint64_t hash = 0;
        render::RectF area;  // reference pixels, on whole output pixels
        bool opaque = false;
        std::int64_t used = 0;
    };

    bool IsSteady(const render::DrawList::Unit& unit);
    void DrawRun(render::Renderer& renderer, int firstUnit, int endUnit);
    void CopyRun(render::Renderer& renderer, const Run& run) const;
    void MendAlpha(std::vector<std::uint32_t>& pixels, int width, int height, const render::RectF& area,
                   int firstCommand, int count) const;
    bool Rasterise(render::Renderer& renderer, Run& run, const render::RectF& area, int firstCommand, int count);
    void Forget(std::int64_t olderThan);
    void DropTextures();
    static void DropAllTextures();

    render::DrawList _list;
    std::unordered_map<std::uint64_t, UnitState> _units;
    std::unordered_map<std::uint64_t, Run> _runs;  // by their first object's id
    SDL_Renderer* _owner = nullptr;
    float _ownerScale = 0.0f;
    std::int64_t _frame = 0;
    int _changedNow = 0;  // objects whose drawing changed this frame
    int _busyFrames = 0;
    int _directFrames = 0;
    FrameStats _stats;
};

}  // namespace engine::ui
