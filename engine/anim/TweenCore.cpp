/*
 * Turns elapsed time into a loop number and a progress fraction and hands both to the subclass's
 * Apply. Advance uses up the delay, then GoTo starts the tween once, writes the value and fires
 * the callbacks; Finish takes the same path with the full span. Setters and callbacks may kill the
 * tween, so active is tested again along the way.
 */
#include "engine/anim/TweenCore.h"

#include "engine/anim/TweenManager.h"
#include "engine/core/FrameDrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::anim::detail {
namespace {

// Frame times are floats summed in doubles: a 0.5 s tween at 1/60 s frames must end on its 30th frame.
constexpr double kEpsilon = 1e-5;

}  // namespace

double TweenCore::Span() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration) * std::max(loops, 1);
}

void TweenCore::Advance(double dt) {
    if (!active || paused) return;
    if (TargetGone()) {
        Deactivate();
        return;
    }
    if (delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed + kEpsilon < delay) return;
        // Time beyond the delay counts for the tween: after 0.09 s of a 0.1 s delay, a 0.02 s
        // frame passes on about 0.01 s.
        dt = std::max(0.0, delayElapsed - delay);
        delayElapsed = delay;
    }
    GoTo(elapsed + dt);
}

void TweenCore::GoTo(double time) {
    if (!active) return;
    if (TargetGone()) {
        Deactivate();
        return;
    }
    if (!started) {
        started = true;
        TweenManager::CatchUpLooks();  // the start value may be one a look tween has not written yet
        Startup();
        if (onStart) onStart();
        if (!active) return;
    }
    const bool endless = loops < 0;
    const double span = Span();
    time = std::max(0.0, endless ? time : std::min(time, span));
    const bool finished = !endless && time >= span - kEpsilon;
    elapsed = time;

    int loop = 0;
    float fraction = 1.0f;
    if (duration <= 0.0f) {
        loop = endless ? 0 : std::max(loops, 1) - 1;
    } else if (finished) {
        // At the very end floor would give one loop too many: 1.5 s of three 0.5 s loops is still
        // loop 2, at fraction 1.
        loop = std::max(loops, 1) - 1;
    } else {
        const double d = duration;
        loop = static_cast<int>(std::floor((time + kEpsilon) / d));
        fraction = static_cast<float>(std::clamp((time - loop * d) / d, 0.0, 1.0));
    }
    // With 0.5 s loops, time 0.7 is loop 1 at fraction 0.4, which Yoyo turns into 0.6 on the way
    // back.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) fraction = 1.0f - fraction;

    if (look && !nested && !finished && !onUpdate && !FrameDrawing::Drawn()) {
        _behind = true;
        _behindFraction = fraction;
        _behindLoop = loop;
        TweenManager::NoteLookBehind();
    } else {
        _behind = false;
        TweenManager::CatchUpLooksOn(target);  // what a look tween left unwritten comes before this write
        Apply(fraction, loop);
    }
    if (!active) return;
    if (onUpdate) onUpdate();
    // A long frame may cross several loop ends, and each fires once; the final loop's end fires
    // below.
    while (active && lastLoop < loop) {
        ++lastLoop;
        if (onStepComplete) onStepComplete();
    }
    if (finished && active && !complete) {
        complete = true;
        if (!nested) Deactivate();  // a sequence may still rewind its nested tweens
        if (onStepComplete) onStepComplete();
        if (onComplete) onComplete();
    }
}

void TweenCore::Finish() {
    if (!active) return;
    if (loops < 0) {
        Deactivate();
        return;
    }
    // Skips what is left of the delay; GoTo still reads the start value if the tween had not
    // started.
    delayElapsed = delay;
    GoTo(Span());
}

bool TweenCore::CatchUp() {
    if (!_behind) return false;
    _behind = false;
    if (active && !TargetGone()) Apply(_behindFraction, _behindLoop);
    return true;
}

// Leaves started set, so a replay keeps the first start value and does not fire onStart again.
void TweenCore::Rewind() {
    _behind = false;
    complete = false;
    lastLoop = 0;
    elapsed = 0.0;
    if (!started || TargetGone()) return;
    Apply(0.0f, 0);
}

}  // namespace engine::anim::detail
