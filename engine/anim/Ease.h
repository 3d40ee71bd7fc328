#pragma once

#include <optional>
#include <string_view>

namespace engine::anim {

/// Easing curves of the tweens (the shapes tweeny provides). OutQuad is the default of every tween.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

/// Eased progress for a linear progress t in [0, 1]; Back and Elastic overshoot outside [0, 1] on purpose.
float Evaluate(Ease ease, float t);

/// "OutQuad" → Ease::OutQuad (designer data names eases).
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine::anim
