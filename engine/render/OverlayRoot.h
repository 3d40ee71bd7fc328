#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine::render {

struct DrawContext;
struct RectF;

/// A subtree drawn after the world, over it, in its own order (a UI canvas). World renderers inside it are
/// drawn by it, not by the world pass.
class OverlayRoot : public Component {
public:
    /// Draws the subtree. Must not change the hierarchy.
    virtual void DrawOverlay(const DrawContext& context) = 0;
    /// Adds the screen rectangles DrawOverlay will paint whole with opaque pixels (the world under them
    /// need not be drawn). None by default.
    virtual void CollectOccluders(const DrawContext& context, std::vector<RectF>& out);
    /// Overlays draw by this order, then by hierarchy order.
    virtual int overlayOrder() const { return 0; }

    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<OverlayRoot*>& Enabled();
    /// The enabled overlays sorted for drawing (back to front).
    static std::vector<OverlayRoot*> InDrawOrder();

private:
    static std::vector<OverlayRoot*>& List();
};

}  // namespace engine::render
