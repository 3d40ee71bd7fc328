/*
 * Gathers and sorts the world renderers of a frame, then walks them back to front. Collect must
 * run before CollectOpaque and Draw, which both read the list it leaves, and the raw pointers in
 * that list must stay valid until drawing is done.
 */
#include "engine/render/RenderQueue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/OverlayRoot.h"
#include "engine/render/WorldRenderer.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine::render {

// The walk starts at the renderer's own object, so an overlay on the same object counts too.
bool RenderQueue::IsInsideOverlay(const WorldRenderer& renderer) {
    const auto& overlays = OverlayRoot::Enabled();
    if (overlays.empty()) return false;
    for (const GameObject* p = &renderer.gameObject(); p; p = p->parent())
        for (const OverlayRoot* o : overlays)
            if (&o->gameObject() == p) return true;
    return false;
}

void RenderQueue::Collect() {
    _items.clear();
    struct Keyed {
        int layer, order;
        float y;
        std::size_t seq;
        WorldRenderer* r;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(WorldRenderer::Enabled().size());
    std::size_t seq = 0;
    for (WorldRenderer* r : WorldRenderer::Enabled()) {
        ++seq;
        if (!r->isActiveAndEnabled() || IsInsideOverlay(*r)) continue;
        keyed.push_back({r->sortingLayer(), r->sortingOrder(), r->SortingY(), seq, r});
    }
    // seq differs for each entry, so no two compare equal and the unstable sort still gives one
    // fixed order. With equal layer and order, y = 5 draws before y = 3, and the lower one covers
    // it.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.y != b.y) return a.y > b.y;
        return a.seq < b.seq;
    });
    for (const Keyed& k : keyed) _items.push_back(k.r);
}

void RenderQueue::CollectOpaque(const DrawContext& context, std::vector<RectF>& out) const {
    for (const WorldRenderer* r : _items)
        if (RectF rect; r->OpaqueScreenRect(context, rect)) out.push_back(rect);
}

void RenderQueue::Draw(const DrawContext& context) const {
    for (WorldRenderer* r : _items) {
        // Caught per renderer, so one that throws does not stop those after it.
        try {
            r->Draw(context);
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Exception while drawing {}: {}", r->gameObject().name(), e.what()));
        }
    }
}

}  // namespace engine::render
