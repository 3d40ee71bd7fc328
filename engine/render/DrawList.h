#pragma once

#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine::render {

/// Draw commands taken down instead of drawn, in units (one per UI object's own drawing): what a part of the
/// UI would draw this frame, so it can be compared with the last frame's, replayed onto the screen, or
/// replayed into a texture that stands in for it while it does not change.
class DrawList final {
public:
    struct Unit {
        std::uint64_t id = 0;
        int first = 0, count = 0;  // commands
        std::uint64_t hash = 0;    // of everything the commands draw with, clips and texture contents included
        RectF bounds;              // screen area the commands may touch, clips applied
        bool raster = false;       // a command only the offscreen surface can draw (not into a texture)
    };

    /// Starts afresh for a renderer of `pixelScale` output pixels per reference pixel: positions are compared
    /// on whole output pixels, as they are drawn, so the float noise of a canvas riding a moving camera
    /// does not count as a change.
    void Clear(float pixelScale);
    /// Positions from here on are hashed as if drawn (x, y) output pixels to the left and up: the same
    /// drawing moved by whole pixels hashes the same as long as every corner rounds the same way.
    void SetHashShift(int x, int y);
    /// Starts the unit that the following commands belong to.
    void BeginUnit(std::uint64_t id);

    void AddCopy(SDL_Texture* texture, const SDL_FRect& src, const SDL_FRect& dst, SDL_Color color,
                 SDL_BlendMode blend, bool flipX, bool flipY, SDL_Surface* pixels, const RectF* clip);
    void AddTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount, SDL_BlendMode blend, const RectF* clip);
    void AddRaster(SDL_Surface* source, const SDL_FPoint pos[4], const SDL_FPoint uv[4], SDL_Color color,
                   SDL_BlendMode blend, const RectF* clip);
    /// A picture of premultiplied pixels blended 1:1 at `at` (Renderer::BlendPremultiplied); `version` tells
    /// the same pixels apart once they are drawn again. Only the offscreen surface draws it.
    void AddPremultiplied(const Uint32* pixels, int width, int height, int pitch, Vector2 at, std::uint64_t version,
                          const RectF* clip);
    /// Folds what the commands cannot show into the current unit's hash: a texture drawn again in place.
    void HashValue(std::uint64_t value);

    const std::vector<Unit>& units() const { return _units; }
    int commandCount() const { return static_cast<int>(_commands.size()); }

    /// Draws commands [first, first + count) into `renderer`, moved by `offset` (reference pixels), each
    /// under its own clip. Leaves the renderer's clips as they were.
    void Replay(Renderer& renderer, int first, int count, Vector2 offset = {}) const;

    /// Where commands [first, first + count), moved by `offset`, paint at full alpha (opaque pictures written
    /// without blending, opaque flat fills), in output pixels: whatever blends there afterwards, exact
    /// compositing leaves those pixels opaque.
    std::vector<RectF> OpaqueCover(int first, int count, Vector2 offset) const;

private:
    enum class Kind : std::uint8_t { Copy, Triangles, Raster, Premultiplied };
    struct Command {
        Kind kind = Kind::Copy;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        bool flipX = false, flipY = false, clipped = false;
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;
        SDL_Color color{};
        SDL_FRect src{}, dst{};
        RectF clip;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        SDL_FPoint pos[4]{}, uv[4]{};
        const Uint32* premultiplied = nullptr;
        int width = 0, height = 0, pitch = 0;
    };
    Command& Push(Kind kind, const RectF* clip, const RectF& bounds);
    void Hash(const void* bytes, std::size_t size);
    std::int32_t SnapX(float v) const;
    std::int32_t SnapY(float v) const;
    void HashCommon(Kind kind, const void* texture, const void* pixels, SDL_BlendMode blend, const RectF* clip);

    std::vector<Command> _commands;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<Unit> _units;
    float _pixelScale = 1.0f;
    int _hashShiftX = 0, _hashShiftY = 0;
    mutable std::vector<SDL_Vertex> _moved;  // a replayed command's vertices, moved
};

}  // namespace engine::render
