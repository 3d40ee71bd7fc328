// The canvas's occluders: where its opaque images will cover the world drawn before it.
#include "engine/core/GameObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasNode.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Walks the subtree as the canvas draws it: the same groups' alpha, the same masks.
void CollectNode(GameObject& object, const render::DrawContext& parentContext, const Matrix2D& parentToWorld,
                 const render::RectF* clip, std::vector<render::RectF>& out) {
    if (!object.activeInHierarchy()) return;
    const Matrix2D toWorld = parentToWorld * object.transform().localMatrix();
    render::DrawContext context = parentContext;
    const CanvasNodeState node = ReadCanvasNode(object, context.alpha);
    // A cached group's textures keep full alpha where its opaque images lie, so it hides what they hide.
    context.alpha = node.alpha;
    const bool masked = node.masked;
    if (context.alpha <= 0.001f) return;
    const std::size_t first = out.size();
    for (const auto& c : object.components())
        if (auto* image = ComponentAs<Image>(c.get()); image && image->enabled())
            image->OpaqueScreenRects(context, toWorld, out);
    if (clip)
        for (std::size_t i = first; i < out.size(); ++i) out[i] = out[i].Intersect(*clip);
    // A scroll view's content is drawn a shade off its place, on whole output pixels (ScrollPicture::Snapped):
    // what it covers is not known to the pixel here.
    if (node.scroll) return;
    render::RectF inner;
    if (masked) {
        const RectTransform* rt = RectTransform::Of(object);
        const UiRect r = rt ? rt->rect() : UiRect{};
        // A turned mask clips to its bounds, which this does not follow: what is inside counts for nothing.
        if (!context.ScreenRectOf(toWorld, r.xMin(), r.yMin(), r.xMax(), r.yMax(), inner)) return;
        if (clip) inner = inner.Intersect(*clip);
        clip = &inner;
    }
    for (const auto& child : object.children()) CollectNode(*child, context, toWorld, clip, out);
}

}  // namespace

void Canvas::CollectOccluders(const render::DrawContext& worldContext, std::vector<render::RectF>& out) {
    FollowCamera();
    const render::DrawContext context{worldContext.renderer, ViewMatrix(), 1.0f};
    GameObject& root = gameObject();
    const Matrix2D parentToWorld = root.parent() ? root.parent()->transform().localToWorld() : Matrix2D{};
    const std::size_t first = out.size();
    CollectNode(root, context, parentToWorld, nullptr, out);
    out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                             [](const render::RectF& r) { return r.IsEmpty(); }),
              out.end());
}

}  // namespace engine::ui
