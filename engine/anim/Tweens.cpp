/*
 * Builds tweens from a getter and a setter, binds them to their target and hands them to the
 * TweenManager. The DO functions wrap a Transform property in two lambdas and go through To or
 * AxisTo to a ValueTween, while the punches make a PunchTween; both kinds end in Start. The
 * lambdas hold raw Transform pointers, and it is the binding made in Start that stops them from
 * being called once the object is gone.
 */
#include "engine/anim/Tweens.h"

#include "engine/anim/PunchTween.h"
#include "engine/anim/TweenManager.h"
#include "engine/anim/ValueTween.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine::anim {
namespace {

// A negative duration becomes 0, and such a tween reaches its end value on its first step. The
// manager and the returned handle share the core, and Add does not step it, so setters chained to
// the call take effect before the tween starts.
template <class Core>
Tween Start(std::shared_ptr<Core> core, const Object* target, float duration) {
    core->duration = std::max(0.0f, duration);
    if (target) {
        // The address is stored as that of the Object base, the same form DOKill passes, so the
        // two compare equal.
        core->target = target;
        core->life = target->Life();
    }
    TweenManager::Add(core);
    return Tween(std::move(core));
}

template <class T>
Tween StartValue(const Object* target, std::function<T()> getter, std::function<void(T)> setter, T end,
                 float duration) {
    return Start(std::make_shared<detail::ValueTween<T>>(std::move(getter), std::move(setter), end), target,
                 duration);
}

// One axis of a position; each step rereads the others, so tweens on different axes combine.
Tween AxisTo(Transform* t, bool world, float Vector3::*axis, float to, float duration) {
    auto get = [t, world] { return world ? t->position() : t->localPosition(); };
    auto set = [t, world, get, axis](float v) {
        Vector3 p = get();
        p.*axis = v;
        if (world) t->SetPosition(p);
        else t->SetLocalPosition(p);
    };
    // Only the chosen axis is interpolated: a tween of x to 5 ends by writing 5 with whatever y
    // and z are at that moment.
    return StartValue<float>(t, [get, axis] { return get().*axis; }, set, to, duration);
}

}  // namespace

// With a null target nothing ends the tween when captured objects die, so the caller must keep
// them alive or kill it through the handle.
Tween To(const Object* target, std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration) {
    return StartValue<float>(target, std::move(getter), std::move(setter), end, duration);
}

Tween To(const Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
         float duration) {
    return StartValue<Vector3>(target, std::move(getter), std::move(setter), end, duration);
}

// Each step writes all four channels, so an alpha tween running beside it on the same colour would
// compete with it.
Tween To(const Object* target, std::function<Color()> getter, std::function<void(Color)> setter, Color end,
         float duration) {
    return StartValue<Color>(target, std::move(getter), std::move(setter), end, duration);
}

// Writes all three axes each step; if an axis tween runs on the same transform, the one stepped
// later sets that axis.
Tween DOMove(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return To(
        t, [t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); }, to, duration);
}

Tween DOMoveX(Transform& transform, float to, float duration) {
    return AxisTo(&transform, true, &Vector3::x, to, duration);
}

Tween DOMoveY(Transform& transform, float to, float duration) {
    return AxisTo(&transform, true, &Vector3::y, to, duration);
}

Tween DOLocalMove(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return To(
        t, [t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, to, duration);
}

Tween DOLocalMoveX(Transform& transform, float to, float duration) {
    return AxisTo(&transform, false, &Vector3::x, to, duration);
}

Tween DOLocalMoveY(Transform& transform, float to, float duration) {
    return AxisTo(&transform, false, &Vector3::y, to, duration);
}

Tween DOScale(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return To(
        t, [t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, to, duration);
}

// Sets z to the same factor as x and y.
Tween DOScale(Transform& transform, float to, float duration) { return DOScale(transform, Vector3(to, to, to), duration); }

Tween DORotate(Transform& transform, float degrees, float duration) {
    Transform* t = &transform;
    return To(
        t, [t] { return t->rotation(); },
        [t](float r) {
            // The parent's rotation is taken off at each step, so the world angle holds even while
            // the parent turns: under a parent at 30, a world angle of 90 is written as 60.
            const Transform* p = t->parent();
            t->SetLocalRotation(p ? r - p->rotation() : r);
        },
        degrees, duration);
}

// Angles are blended as plain numbers, not along the shorter way round: from 350 to 10 it turns
// back through 340 degrees.
Tween DOLocalRotate(Transform& transform, float degrees, float duration) {
    Transform* t = &transform;
    return To(
        t, [t] { return t->localRotation(); }, [t](float r) { t->SetLocalRotation(r); }, degrees, duration);
}

// Takes an offset and no end value, so it skips StartValue and passes its own core to Start.
Tween DOPunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    Transform* t = &transform;
    return Start(std::make_shared<detail::PunchTween>([t] { return t->localScale(); },
                                                      [t](Vector3 s) { t->SetLocalScale(s); }, punch, vibrato,
                                                      elasticity),
                 t, duration);
}

// Works on the local position, so the punch is measured in the parent's space.
Tween DOPunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    Transform* t = &transform;
    return Start(std::make_shared<detail::PunchTween>([t] { return t->localPosition(); },
                                                      [t](Vector3 p) { t->SetLocalPosition(p); }, punch, vibrato,
                                                      elasticity),
                 t, duration);
}

// Reaches top-level tweens only; one nested in a sequence is stopped through that sequence.
int DOKill(const Object& target, bool complete) { return TweenManager::Kill(&target, complete); }

}  // namespace engine::anim
