#pragma once

#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine::anim {

class Skeleton;

/// Plays animations of one SkeletonData on track 0: the current entry, an optional queued one, and the
/// one it is fading in from.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    /// Starts `name` now (a running one restarts). Only track 0 exists. Unknown names are logged and give
    /// null, leaving the current animation playing.
    TrackEntry* SetAnimation(int trackIndex, std::string_view name, bool loop);
    /// Queues `name` to start when the current entry has played `delay` seconds (≤ 0: when it completes).
    TrackEntry* AddAnimation(int trackIndex, std::string_view name, bool loop, float delay = 0.0f);
    TrackEntry* GetCurrent(int trackIndex = 0) const;
    /// Stops the track; the skeleton keeps its last pose.
    void ClearTrack(int trackIndex = 0);
    void ClearTracks() { ClearTrack(0); }

    /// Multiplies every entry's time scale.
    float timeScale = 1.0f;
    /// Cross-fade seconds used by SetAnimation when the track was already playing.
    float defaultMix = 0.0f;

    /// Moves time on and fires the listeners (entry first, then the state's).
    void Update(float deltaTime);
    /// Poses the skeleton for the current time (bones from the setup pose plus the animation).
    /// Returns false when nothing is playing.
    bool Apply(Skeleton& skeleton);
    /// True after a change the skeleton has not been posed for yet.
    bool NeedsApply() const { return _needsApply; }

    // State-wide listeners, after the entry's own.
    std::function<void(TrackEntry&)> Start;
    std::function<void(TrackEntry&)> Complete;
    std::function<void(TrackEntry&)> End;
    std::function<void(TrackEntry&, const Animation::Event&)> Event;

    const SkeletonData& data() const { return *_data; }

private:
    enum class Kind { Start, Complete, End, Event };
    struct Pending {
        Kind kind;
        std::shared_ptr<TrackEntry> entry;
        const Animation::Event* event = nullptr;
    };

    const Animation* Resolve(int trackIndex, std::string_view name) const;
    void Begin(std::shared_ptr<TrackEntry> entry);
    void Collect(TrackEntry& entry, const std::shared_ptr<TrackEntry>& owner, float now);
    void Drain();

    std::shared_ptr<const SkeletonData> _data;
    std::shared_ptr<TrackEntry> _current;
    std::shared_ptr<TrackEntry> _from;  // fading out during _current's mix
    std::shared_ptr<TrackEntry> _queued;
    std::vector<Pending> _pending;      // reused: no allocation per frame
    std::vector<float> _fromPose;       // bone locals of _from during a mix, reused
    const Animation* _lastApplied = nullptr;
    bool _draining = false;
    bool _needsApply = false;
};

}  // namespace engine::anim
