/*
 * Punches a transform's scale around 1. With restart, running tweens are killed and the scale
 * reset first, so repeated punches don't build on a half-stretched size.
 */
#include "game/framework/ui/UIPunch.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Transform.h"

namespace TrellFramework {

engine::anim::Tween UIPunch::Play(engine::Transform& target, bool restart) {
    constexpr engine::Vector3 one{1.0f, 1.0f, 1.0f};
    if (restart) {
        engine::anim::DOKill(target);
        target.SetLocalScale(one);
    }
    engine::Transform* t = &target;
    return engine::anim::DOPunchScale(target, kPunch, kSeconds, kVibrato, kElasticity).OnComplete([t, one] {
        t->SetLocalScale(one);
    });
}

}  // namespace TrellFramework
