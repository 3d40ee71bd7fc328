#pragma once

#include "engine/anim/Material.h"
#include "engine/core/Ref.h"
#include "engine/render/WorldRenderer.h"

#include <vector>

namespace engine::render {
class Sprite;
}

namespace engine::anim {

class SkeletonAnimation;
struct RegionAttachment;

/// Draws the skeleton of the SkeletonAnimation on the same object: each slot's attachment in draw order,
/// tinted by the skeleton's and the slot's colours. Its material's "_FillPhase" (0..1) washes the
/// skeleton toward white (0.75 is the hurt flash).
class SkeletonRenderer final : public render::WorldRenderer {
public:
    static constexpr const char* kFillPhase = "_FillPhase";

    Material& material() { return _material; }
    /// The animation drawn; the one on the same object when unset.
    void SetAnimation(SkeletonAnimation* animation) { _animation = animation; }
    void Draw(const render::DrawContext& context) override;
    void Awake() override;

    /// Frees the white copies of the pictures made for flashes (the renderer is going away).
    static void ReleaseFlashTextures();

private:
    struct Cached {
        const RegionAttachment* attachment = nullptr;
        const render::Sprite* sprite = nullptr;
    };

    Material _material;
    Ref<SkeletonAnimation> _animation;
    std::vector<Cached> _sprites;  // per slot: the sprite of the attachment last drawn there
};

}  // namespace engine::anim
