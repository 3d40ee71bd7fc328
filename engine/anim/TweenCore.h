#pragma once

#include "engine/anim/Ease.h"
#include "engine/anim/LoopType.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>

namespace engine::anim::detail {

/// The state of one tween or sequence. Owned by the TweenManager while it runs at the top level, by its
/// sequence once nested, and shared with the handles the game keeps (a handle outlives the tween safely).
class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Binding: a tween on a destroyed target ends quietly (no callbacks, no more writes).
    std::shared_ptr<ObjectLife> life;
    const void* target = nullptr;

    float duration = 0.0f;  ///< one loop, seconds
    float delay = 0.0f;
    int loops = 1;          ///< -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;  ///< runs on real time, ignoring Time::timeScale
    bool relative = false;  ///< the end value is an offset from the start value
    /// Only changes what is shown, and nothing reads its value: while frames go undrawn the value is
    /// written at the end and before drawings only (see FrameDrawing). Not for nested tweens.
    bool look = false;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete;

    bool active = true;     ///< false once complete or killed; a handle then reads as inactive
    bool started = false;
    bool complete = false;
    bool paused = false;
    bool nested = false;    ///< driven by a sequence, not by the manager
    double delayElapsed = 0.0;
    double elapsed = 0.0;   ///< seconds since start, delay excluded
    int lastLoop = 0;

    bool TargetGone() const { return life && !life->alive; }
    /// Seconds of all loops (infinite for endless loops), delay excluded.
    double Span() const;
    /// Advances a top-level tween by one frame's time.
    void Advance(double dt);
    /// Moves to `time` seconds since start (delay excluded): writes values and fires callbacks once per
    /// crossing. Ends quietly when the target is gone.
    void GoTo(double time);
    /// Jumps to the end (firing OnComplete) unless the loops are endless.
    void Finish();
    /// Writes the value a look tween left unwritten in undrawn frames. True when it had one.
    bool CatchUp();
    /// Back to the start values, ready to play again (a restarting sequence replays its children).
    virtual void Rewind();
    virtual bool IsSequence() const { return false; }

protected:
    /// Captures the start values, when the tween first starts (after its delay).
    virtual void Startup() = 0;
    /// Writes the value for the linear progress `fraction` of loop `loop` (the subclass applies the ease).
    virtual void Apply(float fraction, int loop) = 0;

private:
    void Deactivate() { active = false; }

    bool _behind = false;  // a look tween's latest value is not written yet
    float _behindFraction = 0.0f;
    int _behindLoop = 0;
};

}  // namespace engine::anim::detail
