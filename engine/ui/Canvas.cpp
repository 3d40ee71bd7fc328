/*
 * Draws a canvas's subtree depth first, a node before its children, and hit-tests the pointer in
 * the same order, so later hits lie on top. DrawOverlay starts DrawNode at the root with full
 * alpha; the walk hands alpha and world matrix down and turns off into a cached group, a scroll
 * picture or the culling of cells where a node calls for it. Overlays met while a cached group
 * records go into a shared list and are drawn once that group is done. Phase hooks and the draw
 * itself keep the canvas on its camera.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/DrawList.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/CacheOverlay.h"
#include "engine/ui/CachedGroup.h"
#include "engine/ui/CachedPixels.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasNode.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollPicture.h"
#include "engine/ui/ScrollRect.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace engine::ui {

// Folds the node's components in their order. Under a parent alpha of 0.5, a group of 0.8 gives
// 0.4, or 0.8 if it ignores parent groups; such a group also discards groups listed before it on
// the same node. Of several enabled scroll rects the first counts, of several cached groups the
// last.
CanvasNodeState ReadCanvasNode(const GameObject& object, float parentAlpha) {
    CanvasNodeState node;
    node.alpha = parentAlpha;
    for (const auto& c : object.components()) {
        if (auto* group = ComponentAs<CanvasGroup>(c.get())) {
            if (group->enabled()) node.alpha = (group->ignoreParentGroups() ? 1.0f : node.alpha) * group->alpha();
        } else if (auto* mask = ComponentAs<RectMask2D>(c.get())) {
            node.masked = node.masked || mask->enabled();
        } else if (auto* scroll = ComponentAs<ScrollRect>(c.get()); scroll && !node.scroll && scroll->enabled()) {
            node.scroll = scroll;
        } else if (auto* cache = ComponentAs<CachedGroup>(c.get()); cache && cache->enabled()) {
            node.cached = cache;
        } else if (auto* overlay = ComponentAs<CacheOverlay>(c.get())) {
            node.overlay = node.overlay || overlay->enabled();
        }
    }
    return node;
}

namespace {

using cached::ScreenBounds;

UiRect RectOf(const GameObject& o) {
    if (const RectTransform* rt = RectTransform::Of(o)) return rt->rect();
    return {};
}

// A cell of a scroll list is taken to draw within its own rectangle: one lying wholly outside `area` (screen
// reference pixels) is left out, so a long list costs only the cells that show.
bool CellOutside(const GameObject& cell, const Matrix2D& toScreen, const render::RectF& area) {
    const RectTransform* rt = RectTransform::Of(cell);
    if (!rt || !cell.activeSelf()) return false;
    const UiRect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return false;  // not laid out yet: its children may still show
    const render::RectF b = ScreenBounds(toScreen * cell.transform().localMatrix(), r);
    // Touching edges count as outside: with an area from 0 to 100, a cell starting at exactly 100
    // is skipped.
    return b.xMax() <= area.x || b.x >= area.xMax() || b.yMax() <= area.y || b.y >= area.yMax();
}

// The scroll view whose content the walk is inside, and that content.
struct Scrolled {
    const GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
};

void DrawNode(GameObject& object, const render::DrawContext& parentContext, const Matrix2D& parentToWorld,
              Scrolled scrolled = {}, bool insideCache = false);

// A subtree put off until its cached group has drawn, with what it is drawn under.
struct Overlaid {
    GameObject* object;
    render::DrawContext context;
    Matrix2D parentToWorld;
    Scrolled scrolled;
    // The clip in force where the overlay was found; empty when there was none.
    std::vector<render::RectF> clips;
};
// The overlays of the cached group being taken down; nullptr outside one.
std::vector<Overlaid>* g_overlays = nullptr;

// Draws `cached`'s subtree through it, then the overlays found in it on top.
void DrawCached(CachedGroup& cached, GameObject& object, const render::DrawContext& parentContext,
                const Matrix2D& parentToWorld, Scrolled scrolled) {
    std::vector<Overlaid> overlays;
    // Swapped, not just set: a group that draws directly can reach another cached group below it,
    // which needs a list of its own. The old pointer is put back on a throw as well, or it would
    // be left pointing at a dead local.
    std::vector<Overlaid>* outer = std::exchange(g_overlays, &overlays);
    try {
        // The walk enters DrawNode for this same object again; the final true keeps it from coming
        // straight back here without end when nothing is being recorded.
        cached.Draw(parentContext.renderer, [&] { DrawNode(object, parentContext, parentToWorld, scrolled, true); });
    } catch (...) {
        g_overlays = outer;
        throw;
    }
    g_overlays = outer;
    render::Renderer& renderer = parentContext.renderer;
    for (Overlaid& o : overlays) {
        // The walk has popped its clips by now, so the overlay gets back the one it was found
        // under, and the renderer's own are restored after it.
        std::vector<render::RectF> saved = renderer.SwapClips(std::move(o.clips));
        DrawNode(*o.object, o.context, o.parentToWorld, o.scrolled);
        renderer.SwapClips(std::move(saved));
    }
}

// The content's cells: those its viewport may show, from the scroll view's picture while it moves.
void DrawCells(GameObject& content, const render::DrawContext& context, const Matrix2D& toWorld, ScrollRect* scroll) {
    ScrollPicture* picture = scroll ? scroll->picture() : nullptr;
    const auto drawCell = [&context](GameObject& cell, const Matrix2D& view, const Matrix2D& contentToWorld) {
        render::DrawContext at = context;
        at.view = view;
        // Into the picture with the rest of the cell, wherever the cell lies.
        std::vector<Overlaid>* outer = std::exchange(g_overlays, nullptr);
        DrawNode(cell, at, contentToWorld);
        g_overlays = outer;
    };
    // True means the picture has drawn the cells; otherwise they are drawn one by one below.
    if (picture && picture->Draw(context.renderer, content, context.view, toWorld, scroll->vertical(),
                                 scroll->horizontal(), drawCell))
        return;
    const Matrix2D toScreen = context.view * toWorld;
    // The clip as applied: rounded outwards to whole reference pixels.
    const render::RectF c = context.renderer.CurrentClip();
    // One pixel wider on each side, so that a cell showing only in the rounding is kept: a clip
    // from 10 to 110 tests cells against 9 to 111.
    const render::RectF area{c.x - 1.0f, c.y - 1.0f, c.w + 2.0f, c.h + 2.0f};
    // Cells start with an empty Scrolled, so a scroll view inside a cell is recognised as one in
    // its own right.
    for (const auto& child : content.children())
        if (!CellOutside(*child, toScreen, area)) DrawNode(*child, context, toWorld);
}

// The order of the steps matters: the cache and overlay exits come before anything is drawn, since
// both draw this object later from its parent's state; then the object's own components, and last
// its children, over them.
void DrawNode(GameObject& object, const render::DrawContext& parentContext, const Matrix2D& parentToWorld,
              Scrolled scrolled, bool insideCache) {
    if (!object.activeInHierarchy()) return;
    Matrix2D toWorld = parentToWorld * object.transform().localMatrix();
    render::DrawContext context = parentContext;
    const CanvasNodeState node = ReadCanvasNode(object, context.alpha);
    context.alpha = node.alpha;
    const bool clip = node.masked;
    CachedGroup* cached = node.cached;
    // While the content of one scroll view is still being looked for, another met on the way does
    // not replace it.
    if (node.scroll && !scrolled.content)
        if (const RectTransform* content = node.scroll->content()) scrolled = {&content->gameObject(), node.scroll};
    // Ends the whole subtree, so a group further down that ignores its parent groups does not show
    // under a faded-out one either.
    if (context.alpha <= 0.001f) return;
    // Inside a recording a nested cached group is walked like any other node, and its drawing
    // becomes part of the outer group's.
    if (cached && !insideCache && !context.renderer.recording()) {
        DrawCached(*cached, object, parentContext, parentToWorld, scrolled);
        return;
    }
    // Outside a recording, or with no list set as in a scroll picture's cells, the overlay is
    // drawn in its place like any node.
    if (node.overlay && g_overlays && context.renderer.recording()) {
        const render::Renderer& r = context.renderer;
        // The parent's context is stored, not this node's: DrawNode applies the node's alpha and
        // local matrix again, and a group of 0.5 would otherwise fade to 0.25.
        g_overlays->push_back({&object, parentContext, parentToWorld, scrolled,
                               r.HasClip() ? std::vector<render::RectF>{r.CurrentClip()} : std::vector<render::RectF>{}});
        return;
    }
    const bool isContent = &object == scrolled.content;
    // Done before the components draw, so that the content's own graphics and its cells share the
    // snapped matrix.
    if (isContent && scrolled.scroll && scrolled.scroll->picture())
        if (const RectTransform* rt = RectTransform::Of(object))
            toWorld = ScrollPicture::Snapped(context.view, parentToWorld, toWorld, rt->anchoredPosition(),
                                             context.renderer.pixelScale());
    // Opened before the components draw, so that their commands are recorded under this object's
    // id; each child drawn opens its own.
    if (render::DrawList* list = context.renderer.recording()) list->BeginUnit(object.GetInstanceID());
    for (const auto& c : object.components()) {
        Component* component = c.get();
        if (!component->enabled()) continue;
        // Caught per component: one that fails loses its own drawing, while the object's other
        // components and its children still draw. What does not derive from std::exception passes
        // on up.
        try {
            if (auto* graphic = ComponentAs<Graphic>(component))
                graphic->DrawGraphic(context, toWorld);
            else if (auto* world = ComponentAs<render::WorldRenderer>(component))
                world->Draw(context);
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Exception while drawing {}: {}", object.name(), e.what()));
        }
    }
    // Pushed after the object's own components, so a mask clips its children but not its own
    // graphics. A turned mask clips to the upright bounds of its corners.
    if (clip) context.renderer.PushClip(ScreenBounds(context.view * toWorld, RectOf(object)));
    // Without a clip there is nothing to cull cells against, so the content's children are walked
    // like any others.
    if (isContent && context.renderer.HasClip()) {
        DrawCells(object, context, toWorld, scrolled.scroll);
    } else {
        for (const auto& child : object.children()) DrawNode(*child, context, toWorld, scrolled);
    }
    if (clip) context.renderer.PopClip();
}

// Appends hits in drawing order, at most one per object.
void RaycastNode(GameObject& object, Canvas& canvas, Vector2 screen, const Matrix2D& view,
                 const Matrix2D& parentToWorld, std::vector<RaycastResult>& hits) {
    if (!object.activeInHierarchy()) return;
    const Matrix2D toWorld = parentToWorld * object.transform().localMatrix();
    bool blocks = true;
    bool clip = false;
    for (const auto& c : object.components()) {
        if (auto* group = ComponentAs<CanvasGroup>(c.get())) {
            // One enabled group that does not block is enough, and a group below cannot turn hits
            // back on, since the walk ends here.
            if (group->enabled() && !group->blocksRaycasts()) blocks = false;
        } else if (auto* mask = ComponentAs<RectMask2D>(c.get())) {
            clip = clip || mask->enabled();
        }
    }
    if (!blocks) return;  // the whole subtree lets the pointer through
    const Matrix2D toScreen = view * toWorld;
    // The pointer is brought into the object's own space, so a turned or scaled rectangle is
    // tested exactly and not by its bounds.
    const Vector2 local = toScreen.Inverse().Apply(screen);
    const UiRect rect = RectOf(object);
    for (const auto& c : object.components()) {
        auto* graphic = ComponentAs<Graphic>(c.get());
        if (!graphic || !graphic->enabled() || !graphic->raycastTarget()) continue;
        if (rect.Contains(local) && graphic->IsRaycastLocationValid(local)) {
            hits.push_back({&object, graphic, &canvas});
            // The first graphic to accept the point stands for the object; further ones would only
            // repeat it.
            break;
        }
    }
    // Outside a mask nothing below it is hit, the cells scrolled out of a viewport among them.
    if (clip && !rect.Contains(local)) return;
    for (const auto& child : object.children()) RaycastNode(*child, canvas, screen, view, toWorld, hits);
}

}  // namespace

render::Camera* Canvas::worldCamera() const {
    if (render::Camera* c = _camera.get()) return c;
    return render::Camera::main();
}

Matrix2D Canvas::ViewMatrix() const {
    render::Camera* camera = worldCamera();
    // With no camera at all the default view is used, as FollowCamera falls back to the default
    // size.
    return camera ? camera->WorldToScreenMatrix() : render::Camera::DefaultView();
}

Matrix2D Canvas::CanvasToScreen() const { return ViewMatrix() * transform().localToWorld(); }

void Canvas::FollowCamera() {
    if (_renderMode != RenderMode::CameraAttached) return;
    // A canvas inside another moves with it.
    for (const GameObject* p = gameObject().parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return;
    Transform& t = transform();
    render::Camera* camera = worldCamera();
    // Half the height the camera sees, in world units: a size of 9.6 gives a scale of 2 × 9.6 /
    // 1920 = 0.01.
    const float size = camera ? camera->orthographicSize() : render::Camera::kDefaultOrthographicSize;
    const Vector3 at = camera ? camera->transform().position() : Vector3{};
    // UI units map 1:1 onto reference pixels whatever the camera's size.
    const float scale = 2.0f * size / kReferenceHeight;
    const Vector3 current = t.position();
    // Depth is kept, and position and scale are written only when they differ, as this runs
    // several times a frame and mostly finds nothing moved.
    if (current.x != at.x || current.y != at.y) t.SetPosition({at.x, at.y, current.z});
    const Vector3 s = t.localScale();
    if (s.x != scale || s.y != scale) t.SetLocalScale({scale, scale, 1.0f});
}

void Canvas::Awake() {
    for (const GameObject* p = gameObject().parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return;  // a nested canvas keeps the rectangle it was given
    if (RectTransform* rt = RectTransform::Of(gameObject())) {
        // Anchors on one point and a central pivot put the origin in the middle of the rectangle,
        // the point FollowCamera lays on the camera.
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta({kReferenceWidth, kReferenceHeight});
    } else {
        Log::Warning(fmt::format("Canvas {} needs a RectTransform", gameObject().name()));
    }
    FollowCamera();
}

void Canvas::OnEnable() {
    OverlayRoot::OnEnable();
    EventSystem::Current();
    Runtime& runtime = Runtime::Current();
    // The hooks hold a Ref and check it on each run, so they do nothing once the canvas is gone.
    Ref<Canvas> self(this);
    auto follow = [self] {
        if (Canvas* c = self.get()) c->FollowCamera();
    };
    _hooks.push_back(runtime.AddPhaseHook(FramePhase::Input, follow));
    _hooks.push_back(runtime.AddPhaseHook(FramePhase::AfterFixedStep, follow));
    FollowCamera();
}

void Canvas::OnDisable() {
    OverlayRoot::OnDisable();
    // The runtime may already be gone when a canvas is disabled; its hooks then need no removing.
    // The ids are cleared either way, so enabling again starts with an empty list.
    if (Runtime::HasCurrent())
        for (Runtime::HookId id : _hooks) Runtime::Current().RemovePhaseHook(id);
    _hooks.clear();
}

void Canvas::DrawOverlay(const render::DrawContext& worldContext) {
    FollowCamera();
    // Just the renderer is taken from the world's context: the view comes from this canvas's own
    // camera, and alpha starts at 1.
    render::DrawContext context{worldContext.renderer, ViewMatrix(), 1.0f};
    GameObject& root = gameObject();
    // The parent's matrix, because DrawNode multiplies in the root's own; starting from the root's
    // would apply it twice.
    const Matrix2D parentToWorld =
        root.parent() ? root.parent()->transform().localToWorld() : Matrix2D{};
    DrawNode(root, context, parentToWorld);
}

// Adds to `hits` without clearing it, so one list can gather the hits of several canvases.
void Canvas::Raycast(Vector2 screen, std::vector<RaycastResult>& hits) {
    GameObject& root = gameObject();
    const Matrix2D parentToWorld = root.parent() ? root.parent()->transform().localToWorld() : Matrix2D{};
    RaycastNode(root, *this, screen, ViewMatrix(), parentToWorld, hits);
}

std::vector<Canvas*> Canvas::AllInDrawOrder() {
    std::vector<Canvas*> out;
    for (render::OverlayRoot* o : render::OverlayRoot::InDrawOrder()) {
        auto* canvas = ComponentAs<Canvas>(o);
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        // A canvas under another is reached by the outer one's walks; listing it too would handle
        // its subtree twice.
        bool nested = false;
        for (const GameObject* p = canvas->gameObject().parent(); p && !nested; p = p->parent())
            nested = p->GetComponent<Canvas>() != nullptr;
        if (!nested) out.push_back(canvas);
    }
    return out;
}

}  // namespace engine::ui
