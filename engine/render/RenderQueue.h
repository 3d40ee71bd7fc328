#pragma once

#include <vector>

namespace engine::render {

class WorldRenderer;
struct DrawContext;
struct RectF;

/// The world pass of one frame: the enabled world renderers outside overlays, back to front by sorting
/// layer, order, then height (higher y first); ties keep the order they were enabled in.
class RenderQueue final {
public:
    void Collect();
    void Draw(const DrawContext& context) const;
    /// Adds the screen rectangles the collected renderers paint whole with opaque pixels.
    void CollectOpaque(const DrawContext& context, std::vector<RectF>& out) const;
    const std::vector<WorldRenderer*>& items() const { return _items; }

    /// True when an enabled overlay (canvas) is an ancestor of `renderer`.
    static bool IsInsideOverlay(const WorldRenderer& renderer);

private:
    std::vector<WorldRenderer*> _items;
};

}  // namespace engine::render
