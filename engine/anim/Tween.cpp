/*
 * Forwards each call on a handle to the TweenCore it shares with whatever runs the tween. Setters
 * write straight into the core and return the handle, so calls chain; on an empty handle they do
 * nothing, and the queries read as inactive with zero times. Delay and relative mode shape the
 * start, so they are taken only until the core has started.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/TweenCore.h"
#include "engine/core/Object.h"

#include <algorithm>

namespace engine::anim {

Tween& Tween::SetEase(Ease ease) {
    if (_core) _core->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (_core && !_core->started) _core->delay = std::max(0.0f, seconds);
    return *this;
}

// A negative count becomes -1 (endless) and 0 becomes 1, so the core gets either -1 or at least 1.
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (_core) {
        _core->loops = loops < 0 ? -1 : std::max(loops, 1);
        _core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (_core && !_core->started) _core->relative = relative;
    return *this;
}

Tween& Tween::SetLook() {
    if (_core) _core->look = true;
    return *this;
}

Tween& Tween::SetUpdate(bool independentUpdate) {
    if (_core) _core->unscaled = independentUpdate;
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    if (_core) {
        _core->target = &target;
        _core->life = target.Life();
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_core) _core->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (_core) _core->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (_core) _core->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (_core) _core->onStepComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    // An ended tween returns here, so a second Kill cannot run the completion callbacks again.
    if (!_core || !_core->active) return;
    auto keep = _core;  // a completion callback may drop the last handle
    keep->CatchUp();     // it stops where it stood
    if (complete) keep->Finish();
    keep->active = false;
}

void Tween::Pause() {
    if (_core) _core->paused = true;
}

void Tween::Play() {
    if (_core) _core->paused = false;
}

// The core's active flag drops only when the core is next stepped, so a destroyed target is
// checked here as well.
bool Tween::IsActive() const { return _core && _core->active && !_core->TargetGone(); }

bool Tween::IsPlaying() const { return IsActive() && !_core->paused; }

bool Tween::IsComplete() const { return _core && _core->complete; }

float Tween::Duration(bool includeLoops) const {
    if (!_core) return 0.0f;
    if (!includeLoops) return _core->duration;
    // The endless span is infinite, hence -1; three loops of 0.5 s give 1.5.
    return _core->loops < 0 ? -1.0f : static_cast<float>(_core->Span());
}

float Tween::Elapsed() const { return _core ? static_cast<float>(_core->elapsed) : 0.0f; }

}  // namespace engine::anim
