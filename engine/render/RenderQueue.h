#pragma once

#include <vector>

namespace engine::render {

class WorldRenderer;
struct DrawContext;

/// The world pass of one frame: the enabled world renderers outside overlays, back to front by sorting
/// layer, order, then height (higher y first); ties keep the order they were enabled in.
class RenderQueue final {
public:
    void Collect();
    void Draw(const DrawContext& context) const;
    const std::vector<WorldRenderer*>& items() const { return _items; }

    /// True when an enabled overlay (canvas) is an ancestor of `renderer`.
    static bool IsInsideOverlay(const WorldRenderer& renderer);

private:
    std::vector<WorldRenderer*> _items;
};

}  // namespace engine::render
