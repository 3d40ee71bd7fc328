/*
 * Blends a float, Vector3 or Color from the value its getter returns at start to a given end. The
 * Add, Sub and Scale overloads give the template one arithmetic for the three types. Startup fixes
 * the start and the change, and Apply computes each value from those two, so rounding does not
 * build up over the frames.
 */
#pragma once

#include "engine/anim/TweenCore.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

#include <functional>

namespace engine::anim::detail {

inline float Add(float a, float b) { return a + b; }
inline float Sub(float a, float b) { return a - b; }
inline float Scale(float a, float s) { return a * s; }
inline Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
inline Vector3 Sub(Vector3 a, Vector3 b) { return a - b; }
inline Vector3 Scale(Vector3 a, float s) { return a * s; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
// Channels are not clamped, as a change may be negative: fading alpha from 1 to 0.2 needs -0.8.
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color Scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

/// From the value read at start-up to an end value, through getter and setter.
template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}

protected:
    // From 10 with end 4 the change is -6; when relative it is 4, and the tween ends at 14.
    void Startup() override {
        _start = _getter();
        _change = relative ? _end : Sub(_end, _start);
    }
    void Apply(float fraction, int loop) override {
        T base = _start;
        // Each finished loop shifts the base by one whole change: from 0 to 10, loop 2 runs from
        // 20 to 30.
        if (loopType == LoopType::Incremental && loop > 0) base = Add(_start, Scale(_change, static_cast<float>(loop)));
        _setter(Add(base, Scale(_change, Evaluate(ease, fraction))));
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _end;
    T _start{};
    T _change{};
};

}  // namespace engine::anim::detail
