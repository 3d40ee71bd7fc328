#pragma once

#include "engine/anim/Ease.h"
#include "engine/anim/LoopType.h"

#include <functional>
#include <memory>

namespace engine {
class Object;
}

namespace engine::anim {

namespace detail {
class TweenCore;
}

/// A handle to a running tween (or sequence). Cheap to copy; safe to keep after the tween ended — it then
/// reads as inactive and every setter does nothing. Callbacks run on the main thread, in the tween pass of
/// the frame, after the value of that frame has been written.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

    Tween& SetEase(Ease ease);
    /// Waits before starting; the start value is read when the wait ends.
    Tween& SetDelay(float seconds);
    /// loops -1 plays forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// The end value becomes an offset from the start value.
    Tween& SetRelative(bool relative = true);
    /// true: runs on real time, unaffected by Time::timeScale.
    Tween& SetUpdate(bool independentUpdate);
    /// Only changes what is shown (a move, fade or scale of something drawn) and nothing reads its value:
    /// undrawn frames then write it only at the end and before a drawing. Ignored with OnUpdate.
    Tween& SetLook();
    /// Binds to an object: killed by DOKill(target), ends quietly when the object is destroyed.
    Tween& SetTarget(const Object& target);

    /// When the last loop ends (not when killed, nor when the target dies).
    Tween& OnComplete(std::function<void()> callback);
    /// After each frame's value has been written.
    Tween& OnUpdate(std::function<void()> callback);
    /// When it starts, after its delay, once the start value has been read.
    Tween& OnStart(std::function<void()> callback);
    /// At the end of every loop.
    Tween& OnStepComplete(std::function<void()> callback);

    /// Stops it where it is; with complete, first jumps to the end value and runs OnComplete.
    void Kill(bool complete = false);
    /// Jumps to the end value and runs OnComplete.
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    /// Seconds of one loop, or of all loops (negative when endless).
    float Duration(bool includeLoops = true) const;
    /// Seconds played since it started (delay excluded).
    float Elapsed() const;
    explicit operator bool() const { return IsActive(); }

    const std::shared_ptr<detail::TweenCore>& core() const { return _core; }

protected:
    std::shared_ptr<detail::TweenCore> _core;
};

}  // namespace engine::anim
