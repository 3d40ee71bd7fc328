#pragma once

// The tween facade: DO… functions start a tween on a target and return its handle.
//   DOLocalMoveY(transform, -51.0f, 0.05f).SetEase(Ease::Linear).OnComplete([this] { … });
// A tween is bound to its target: DOKill(target) stops it, and it ends quietly when the target dies.

#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

#include <concepts>
#include <functional>

namespace engine {
class Transform;
}

namespace engine::anim {

/// A generic tween through a getter and a setter; `target` (may be null) binds it.
Tween To(const Object* target, std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration);
Tween To(const Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
         float duration);
Tween To(const Object* target, std::function<Color()> getter, std::function<void(Color)> setter, Color end,
         float duration);

// Transform: world and local position, scale, rotation (degrees about z).
Tween DOMove(Transform& transform, Vector3 to, float duration);
Tween DOMoveX(Transform& transform, float to, float duration);
Tween DOMoveY(Transform& transform, float to, float duration);
Tween DOLocalMove(Transform& transform, Vector3 to, float duration);
Tween DOLocalMoveX(Transform& transform, float to, float duration);
Tween DOLocalMoveY(Transform& transform, float to, float duration);
Tween DOScale(Transform& transform, Vector3 to, float duration);
Tween DOScale(Transform& transform, float to, float duration);
Tween DORotate(Transform& transform, float degrees, float duration);
Tween DOLocalRotate(Transform& transform, float degrees, float duration);

/// Punches the local scale by `punch` and lets it swing back to where it was: `vibrato` swings per second,
/// `elasticity` (0..1) how far the swings go past the start.
Tween DOPunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween DOPunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);

/// Stops every tween bound to `target`; with complete they jump to their end first. Returns the count.
int DOKill(const Object& target, bool complete = false);
inline int DOComplete(const Object& target) { return DOKill(target, true); }

// Anything with a colour (images, texts, sprites, skeletons).
template <class G>
concept HasColor = std::derived_from<G, Object> && requires(G& g, Color c) {
    { g.color() } -> std::convertible_to<Color>;
    g.SetColor(c);
};

template <HasColor G>
Tween DOColor(G& graphic, Color to, float duration) {
    G* g = &graphic;
    return To(
        &graphic, [g] { return Color(g->color()); }, [g](Color c) { g->SetColor(c); }, to, duration);
}

/// Only the alpha; the colour's RGB stays whatever it is each frame.
template <HasColor G>
Tween DOFade(G& graphic, float alpha, float duration) {
    G* g = &graphic;
    return To(
        &graphic, [g] { return Color(g->color()).a; },
        [g](float a) {
            Color c = g->color();
            c.a = a;
            g->SetColor(c);
        },
        alpha, duration);
}

// A slider's value (the battle's bars).
template <class S>
concept HasValue = std::derived_from<S, Object> && requires(S& s, float v) {
    { s.value() } -> std::convertible_to<float>;
    s.SetValue(v);
};

template <HasValue S>
Tween DOValue(S& slider, float to, float duration) {
    S* s = &slider;
    return To(
        &slider, [s] { return static_cast<float>(s->value()); }, [s](float v) { s->SetValue(v); }, to, duration);
}

// An image's fill amount.
template <class I>
concept HasFillAmount = std::derived_from<I, Object> && requires(I& i, float v) {
    { i.fillAmount() } -> std::convertible_to<float>;
    i.SetFillAmount(v);
};

template <HasFillAmount I>
Tween DOFillAmount(I& image, float to, float duration) {
    I* i = &image;
    return To(
        &image, [i] { return static_cast<float>(i->fillAmount()); }, [i](float v) { i->SetFillAmount(v); }, to,
        duration);
}

}  // namespace engine::anim
