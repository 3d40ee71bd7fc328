#pragma once

#include "engine/anim/Animation.h"

#include <functional>
#include <string>

namespace engine::anim {

/// One animation playing on a track: its loop flag, its own time scale and its listeners.
/// Valid until the entry after the next one replaces it; keep it no longer than that.
class TrackEntry {
public:
    TrackEntry(const Animation& animation, bool loops) : loop(loops), _animation(&animation) {}

    const Animation& animation() const { return *_animation; }
    const std::string& name() const { return _animation->name; }
    float duration() const { return _animation->duration; }

    bool loop;
    /// Multiplies the state's time scale for this entry (negative reads as 0).
    float timeScale = 1.0f;
    /// Seconds this entry has played (scaled), counting every loop.
    float trackTime = 0.0f;
    /// Seconds over which this entry fades in from the one before.
    float mixDuration = 0.0f;
    float mixTime = 0.0f;

    /// The time inside the animation: wrapped for a loop, held at the end otherwise.
    float AnimationTime() const;
    /// Played through at least once.
    bool IsComplete() const { return trackTime >= _animation->duration; }

    // Listeners, called from AnimationState::Update (and Start/End from SetAnimation) on the main thread,
    // after the pose time has moved. Each may set a new animation.
    std::function<void(TrackEntry&)> Start;
    /// At the end of every loop (once for a non-looping entry).
    std::function<void(TrackEntry&)> Complete;
    /// When the entry is replaced or cleared.
    std::function<void(TrackEntry&)> End;
    std::function<void(TrackEntry&, const Animation::Event&)> Event;

private:
    friend class AnimationState;
    const Animation* _animation;
    float _lastTime = -1.0f;  // track time of the last event check; below 0 so events at 0 fire
    float _delay = 0.0f;      // for a queued entry: track time of the current one at which it starts
};

}  // namespace engine::anim
