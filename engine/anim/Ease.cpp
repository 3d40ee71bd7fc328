/*
 * Turns an easing curve and a linear progress into eased progress through tweeny's easing
 * functions, and maps the ease names found in data back to the enum. Evaluate answers the end
 * points itself and leaves what lies between to the library. ParseEase works by position, so it
 * depends on the name table and the Ease enum keeping the same order.
 */
#include "engine/anim/Ease.h"

// tweeny's headers use fixed-width types without including <cstdint> (g++ 12).
#include <cstdint>
#include <tweeny/easing.h>

#include <array>
#include <string_view>

namespace engine::anim {
namespace {

template <class E>
float Run(const E& easing, float t) {
    // Start and end are passed as floats because tweeny returns its result in their type; whole
    // numbers would lose the fraction.
    return easing.run(t, 0.0f, 1.0f);
}

// Entry i names the enumerator with value i, so a new ease must go at the same place in both
// lists: OutQuad has value 5 and sits at index 5.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",      "InOutSine",  "InQuad",    "OutQuad",      "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",    "OutQuart",  "InOutQuart",   "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo", "InCirc",       "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic",   "InOutElastic", "InBack",  "OutBack",      "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce",
};

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are returned exactly, so a finished curve gives precisely 1 whatever its formula
    // rounds to, and progress outside the range is held at the nearer end.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    using tweeny::easing;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return Run(easing::sinusoidalIn, t);
        case Ease::OutSine: return Run(easing::sinusoidalOut, t);
        case Ease::InOutSine: return Run(easing::sinusoidalInOut, t);
        case Ease::InQuad: return Run(easing::quadraticIn, t);
        case Ease::OutQuad: return Run(easing::quadraticOut, t);
        case Ease::InOutQuad: return Run(easing::quadraticInOut, t);
        case Ease::InCubic: return Run(easing::cubicIn, t);
        case Ease::OutCubic: return Run(easing::cubicOut, t);
        case Ease::InOutCubic: return Run(easing::cubicInOut, t);
        case Ease::InQuart: return Run(easing::quarticIn, t);
        case Ease::OutQuart: return Run(easing::quarticOut, t);
        case Ease::InOutQuart: return Run(easing::quarticInOut, t);
        case Ease::InQuint: return Run(easing::quinticIn, t);
        case Ease::OutQuint: return Run(easing::quinticOut, t);
        case Ease::InOutQuint: return Run(easing::quinticInOut, t);
        case Ease::InExpo: return Run(easing::exponentialIn, t);
        case Ease::OutExpo: return Run(easing::exponentialOut, t);
        case Ease::InOutExpo: return Run(easing::exponentialInOut, t);
        case Ease::InCirc: return Run(easing::circularIn, t);
        case Ease::OutCirc: return Run(easing::circularOut, t);
        case Ease::InOutCirc: return Run(easing::circularInOut, t);
        case Ease::InElastic: return Run(easing::elasticIn, t);
        case Ease::OutElastic: return Run(easing::elasticOut, t);
        case Ease::InOutElastic: return Run(easing::elasticInOut, t);
        case Ease::InBack: return Run(easing::backIn, t);
        case Ease::OutBack: return Run(easing::backOut, t);
        case Ease::InOutBack: return Run(easing::backInOut, t);
        case Ease::InBounce: return Run(easing::bounceIn, t);
        case Ease::OutBounce: return Run(easing::bounceOut, t);
        case Ease::InOutBounce: return Run(easing::bounceInOut, t);
    }
    // Reached only by a value that is no enumerator, such as one cast from a number; progress then
    // stays linear.
    return t;
}

// The match is exact and case-sensitive: "outQuad" gives nothing.
std::optional<Ease> ParseEase(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace engine::anim
