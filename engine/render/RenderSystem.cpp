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

bool IsNested(const OverlayRoot& overlay) {
    for (const GameObject* p = overlay.gameObject().parent(); p; p = p->parent())
        for (const OverlayRoot* o : OverlayRoot::Enabled())
            if (&o->gameObject() == p) return true;
    return false;
}

}  // namespace

Renderer* RenderSystem::Current() { return g_current; }
void RenderSystem::SetCurrent(Renderer* renderer) { g_current = renderer; }

void RenderSystem::RenderFrame(Renderer& renderer) {
    FrameDrawing::BeforeDraw();  // what waited while frames went undrawn
    Camera* camera = Camera::main();
    const Color clear = camera ? camera->backgroundColor() : Color::FromBytes(0x15, 0x1A, 0x2B);
    DrawContext world{renderer, camera ? camera->WorldToScreenMatrix() : Camera::DefaultView(), 1.0f};

    RenderQueue queue;
    queue.Collect();
    // What opaque draws of this frame paint whole needs no clear underneath.
    std::vector<RectF> covered;
    queue.CollectOpaque(world, covered);
    renderer.BeginFrame(clear, covered);
    queue.Draw(world);

    for (OverlayRoot* overlay : OverlayRoot::InDrawOrder()) {
        if (!overlay->isActiveAndEnabled() || IsNested(*overlay)) continue;
        try {
            overlay->DrawOverlay(world);
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Exception while drawing {}: {}", overlay->gameObject().name(), e.what()));
        }
    }
    renderer.Flush();
}

}  // namespace engine::render
