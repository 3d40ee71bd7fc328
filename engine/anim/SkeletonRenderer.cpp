#include "engine/anim/SkeletonRenderer.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SpriteAtlas.h"

namespace engine::anim {

void SkeletonRenderer::Awake() {
    if (!_animation) _animation = gameObject().GetComponent<SkeletonAnimation>();
}

const render::Sprite* SkeletonRenderer::SpriteOf(const RegionAttachment& attachment) {
    auto it = _sprites.find(&attachment);
    if (it != _sprites.end()) return it->second;
    const render::Sprite* sprite = render::SpriteAtlas::Get(attachment.image);
    _sprites.emplace(&attachment, sprite);
    return sprite;
}

void SkeletonRenderer::Draw(const render::DrawContext& context) {
    SkeletonAnimation* animation = _animation.get();
    if (animation == nullptr) return;
    Skeleton& skeleton = animation->skeleton();
    const Color tint = skeleton.color;
    if (tint.a <= 0.0f) return;
    for (const Slot& slot : skeleton.slots()) {
        const RegionAttachment* attachment = slot.attachment();
        if (attachment == nullptr) continue;
        const Color color = tint * slot.color;
        if (color.a <= 0.0f) continue;
        const render::Sprite* sprite = SpriteOf(*attachment);
        if (sprite == nullptr) continue;
        const Matrix2D place = animation->BoneToWorld(slot.bone()) *
                               Matrix2D::TRS({attachment->x, attachment->y}, attachment->rotation,
                                             {attachment->scaleX, attachment->scaleY});
        const float hw = attachment->width * 0.5f, hh = attachment->height * 0.5f;
        context.DrawSpriteRect(*sprite, place, -hw, -hh, hw, hh, 0, 0, 1, 1, color);
    }
}

}  // namespace engine::anim
