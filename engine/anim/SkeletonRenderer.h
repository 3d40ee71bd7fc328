#pragma once

#include "engine/core/Ref.h"
#include "engine/render/WorldRenderer.h"

#include <unordered_map>

namespace engine::render {
class Sprite;
}

namespace engine::anim {

class SkeletonAnimation;
struct RegionAttachment;

/// Draws a SkeletonAnimation's posed skeleton: every slot's region attachment in draw order, tinted by the
/// skeleton's and the slot's colours.
class SkeletonRenderer final : public render::WorldRenderer {
public:
    /// The animation drawn; the one on the same object when unset.
    void SetAnimation(SkeletonAnimation* animation) { _animation = animation; }
    void Draw(const render::DrawContext& context) override;
    void Awake() override;

private:
    const render::Sprite* SpriteOf(const RegionAttachment& attachment);

    Ref<SkeletonAnimation> _animation;
    std::unordered_map<const RegionAttachment*, const render::Sprite*> _sprites;
};

}  // namespace engine::anim
