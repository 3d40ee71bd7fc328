/*
 * Holds the current renderer and the culling switch, and runs the steps of a frame. RenderFrame
 * collects the world and the outermost overlays first, because what the overlays cover decides how
 * much is cleared and which world draws are skipped; only then does it clear, draw the world and
 * draw the overlays on top.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/FrameDrawing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/OverlayRoot.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"

#include <fmt/format.h>

namespace engine::render {
namespace {

Renderer* g_current = nullptr;
bool g_culling = true;

// Turns an overlay's exception into a log line, so the other overlays still take their turn.
template <class F>
void Guarded(const OverlayRoot& overlay, F&& draw) {
    try {
        draw();
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Exception while drawing {}: {}", overlay.gameObject().name(), e.what()));
    }
}

// A nested overlay is left out of the frame's list here; only the outermost one gets DrawOverlay
// from RenderFrame.
bool IsNested(const OverlayRoot& overlay) {
    for (const GameObject* p = overlay.gameObject().parent(); p; p = p->parent())
        for (const OverlayRoot* o : OverlayRoot::Enabled())
            if (&o->gameObject() == p) return true;
    return false;
}

}  // namespace

Renderer* RenderSystem::Current() { return g_current; }
void RenderSystem::SetCurrent(Renderer* renderer) { g_current = renderer; }

void RenderSystem::SetCulling(bool on) { g_culling = on; }

void RenderSystem::RenderFrame(Renderer& renderer) {
    FrameDrawing::BeforeDraw();  // what waited while frames went undrawn
    Camera* camera = Camera::main();
    const Color clear = camera ? camera->backgroundColor() : Color::FromBytes(0x15, 0x1A, 0x2B);
    DrawContext world{renderer, camera ? camera->WorldToScreenMatrix() : Camera::DefaultView(), 1.0f};

    RenderQueue queue;
    queue.Collect();
    std::vector<OverlayRoot*> overlays;
    for (OverlayRoot* overlay : OverlayRoot::InDrawOrder())
        if (overlay->isActiveAndEnabled() && !IsNested(*overlay)) overlays.push_back(overlay);
    // Opaque panels hide the world drawn before them; they and the world's own opaque pictures paint over
    // whatever the clear would have left.
    std::vector<RectF> occluders, covered;
    if (g_culling) {
        for (OverlayRoot* overlay : overlays)
            Guarded(*overlay, [&] { overlay->CollectOccluders(world, occluders); });
        // The world's own opaque pictures spare the clear but are not occluders, or each of them
        // would hide itself.
        covered = occluders;
        queue.CollectOpaque(world, covered);
    }
    renderer.BeginFrame(clear, covered);
    renderer.SetOccluders(occluders);
    queue.Draw(world);
    // Dropped before the overlays draw, since the panels would otherwise be culled by their own
    // rectangles.
    renderer.SetOccluders({});
    for (OverlayRoot* overlay : overlays) Guarded(*overlay, [&] { overlay->DrawOverlay(world); });
    renderer.Flush();
}

}  // namespace engine::render
