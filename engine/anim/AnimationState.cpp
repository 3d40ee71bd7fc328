/*
 * Turns elapsed time into listener calls and skeleton poses for a single track. Update moves the
 * clocks of the current entry and of the one fading out, Collect turns the span just passed into
 * pending notices, and Drain delivers them in order; Apply is a separate step that reads those
 * clocks and writes the bones. Listeners run only from Drain, after the track has changed, so they
 * can start or clear animations themselves. Pending notices share ownership of their entry, which
 * keeps a replaced one alive until its End has been delivered.
 */
#include "engine/anim/AnimationState.h"

#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine::anim {
namespace {

// A loop that is tiny next to a long frame would fire thousands of times: cap what one update reports.
constexpr int kMaxLoopsPerUpdate = 64;

}  // namespace

// With a duration of 2 and trackTime 5, a loop gives 1 and a single play holds at 2. The zero
// check keeps fmod from dividing by zero and yielding NaN.
float TrackEntry::AnimationTime() const {
    const float d = _animation->duration;
    if (d <= 0.0f) return 0.0f;
    if (loop) return std::fmod(trackTime, d);
    return std::min(trackTime, d);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
    _pending.reserve(8);
}

// Runs before SetAnimation and AddAnimation change anything, so a refused request leaves the track
// and its queue as they were.
const Animation* AnimationState::Resolve(int trackIndex, std::string_view name) const {
    if (trackIndex != 0) {
        Log::Error(fmt::format("Skeleton '{}': only track 0 plays animations (asked for track {})", _data->name,
                               trackIndex));
        return nullptr;
    }
    const Animation* animation = _data->FindAnimation(name);
    if (!animation) Log::Error(fmt::format("Skeleton '{}' has no animation '{}'", _data->name, name));
    return animation;
}

TrackEntry* AnimationState::SetAnimation(int trackIndex, std::string_view name, bool loop) {
    const Animation* animation = Resolve(trackIndex, name);
    if (!animation) return nullptr;
    auto entry = std::make_shared<TrackEntry>(*animation, loop);
    if (_current) entry->mixDuration = defaultMix;
    _queued.reset();
    // Outside a listener, Start fires before the caller has the pointer; inside one, the Drain
    // already running delivers it later.
    Begin(entry);
    Drain();
    return entry.get();
}

TrackEntry* AnimationState::AddAnimation(int trackIndex, std::string_view name, bool loop, float delay) {
    const Animation* animation = Resolve(trackIndex, name);
    if (!animation) return nullptr;
    if (!_current) return SetAnimation(trackIndex, name, loop);
    // There is one queue slot: a second call replaces the first, and SetAnimation empties it.
    _queued = std::make_shared<TrackEntry>(*animation, loop);
    _queued->mixDuration = defaultMix;
    _queued->_delay = delay > 0.0f ? delay : _current->duration();
    return _queued.get();
}

TrackEntry* AnimationState::GetCurrent(int trackIndex) const { return trackIndex == 0 ? _current.get() : nullptr; }

void AnimationState::ClearTrack(int trackIndex) {
    if (trackIndex != 0) return;
    if (_current) _pending.push_back({Kind::End, _current, nullptr});
    if (_from) _pending.push_back({Kind::End, _from, nullptr});
    _current.reset();
    _from.reset();
    _queued.reset();
    Drain();
}

// At most one entry fades out. If a fade is still running, its old source ends at once and the
// current entry becomes the new source, its own End held back until the new fade finishes.
void AnimationState::Begin(std::shared_ptr<TrackEntry> entry) {
    if (_from) _pending.push_back({Kind::End, _from, nullptr});
    _from.reset();
    if (_current) {
        if (entry->mixDuration > 0.0f)
            _from = _current;
        else
            _pending.push_back({Kind::End, _current, nullptr});
    }
    _current = std::move(entry);
    _needsApply = true;
    _pending.push_back({Kind::Start, _current, nullptr});
}

// Reports what lies in the span after `last` up to and including `now`, so a key on the boundary
// of two updates fires once. A negative `last` means nothing has been collected yet, which lets a
// key at time 0 fire.
void AnimationState::Collect(TrackEntry& entry, const std::shared_ptr<TrackEntry>& owner, float now) {
    const float last = entry._lastTime;
    entry._lastTime = now;
    const float d = entry.duration();
    const auto& events = entry.animation().events;
    if (d <= 0.0f) {
        // A zero-length animation fires its events and one Complete on its first collection, even
        // when looping.
        if (last < 0.0f) {
            for (const auto& e : events) _pending.push_back({Kind::Event, owner, &e});
            _pending.push_back({Kind::Complete, owner, nullptr});
        }
        return;
    }
    if (!entry.loop) {
        for (const auto& e : events)
            if (e.time > last && e.time <= now) _pending.push_back({Kind::Event, owner, &e});
        if (last < d && now >= d) _pending.push_back({Kind::Complete, owner, nullptr});
        return;
    }
    const int first = static_cast<int>(std::floor(std::max(last, 0.0f) / d));
    // With d = 1, last = 0.9 and now = 2.1, loops 0 to 2 are scanned: Complete fires at 1 and 2,
    // and an event at 0.5 fires once, at 1.5. Loops beyond the cap are dropped, as _lastTime has
    // already moved on.
    const int lastLoop = std::min(static_cast<int>(std::floor(now / d)), first + kMaxLoopsPerUpdate);
    for (int k = first; k <= lastLoop; ++k) {
        const float base = static_cast<float>(k) * d;
        for (const auto& e : events) {
            const float t = base + e.time;
            if (t > last && t <= now) _pending.push_back({Kind::Event, owner, &e});
        }
        const float end = base + d;
        if (end > last && end <= now) _pending.push_back({Kind::Complete, owner, nullptr});
    }
}

void AnimationState::Update(float deltaTime) {
    if (!_current) return;
    const float scale = std::max(0.0f, timeScale);
    // Held by _current (and, once replaced, by what is pending) for the whole call: no count to bump.
    TrackEntry* current = _current.get();
    current->trackTime += deltaTime * scale * std::max(0.0f, current->timeScale);
    if (_from) {
        // The fading entry keeps moving but is not collected, so it sends no more events or
        // Complete, only its End.
        _from->trackTime += deltaTime * scale * std::max(0.0f, _from->timeScale);
        // The fade ignores the entry's own time scale, so a slowed animation still blends in at
        // the usual pace.
        current->mixTime += deltaTime * scale;
        if (current->mixTime >= current->mixDuration) {
            _pending.push_back({Kind::End, _from, nullptr});
            _from.reset();
        }
    }
    _needsApply = true;
    // Collected before the queued entry begins, so the last events and Complete of the old one
    // precede its End and the new Start.
    Collect(*current, _current, current->trackTime);
    if (_queued && _current.get() == current && current->trackTime >= _queued->_delay) {
        auto next = std::move(_queued);
        next->trackTime = current->trackTime - next->_delay;  // carry the overshoot
        Begin(next);
        // With a delay of 1 and trackTime 1.03, the new entry starts at 0.03; collecting now
        // reports its keys in those first 0.03 seconds in this same update.
        Collect(*next, next, next->trackTime);
    }
    Drain();
}

void AnimationState::Drain() {
    if (_draining) return;  // a listener's SetAnimation adds to the list being drained
    _draining = true;
    // Indexed and re-checked against size() because a listener may grow the vector, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        Pending p = _pending[i];  // copy: listeners may append
        TrackEntry& e = *p.entry;
        try {
            switch (p.kind) {
                case Kind::Start:
                    if (e.Start) e.Start(e);
                    if (Start) Start(e);
                    break;
                case Kind::Complete:
                    if (e.Complete) e.Complete(e);
                    if (Complete) Complete(e);
                    break;
                case Kind::End:
                    if (e.End) e.End(e);
                    if (End) End(e);
                    break;
                case Kind::Event:
                    if (e.Event) e.Event(e, *p.event);
                    if (Event) Event(e, *p.event);
                    break;
            }
        } catch (const std::exception& ex) {
            // A throwing entry listener skips the state-wide one for this notice; later notices
            // still go out.
            Log::Error(fmt::format("Exception in an animation listener of '{}' ({}): {}", _data->name, e.name(),
                                   ex.what()));
        }
    }
    _pending.clear();
    _draining = false;
}

bool AnimationState::Apply(Skeleton& skeleton) {
    _needsApply = false;
    if (!_current) return false;
    const Animation& animation = _current->animation();
    // Compares animations, not entries, so restarting the same one resets no slots.
    if (_lastApplied && _lastApplied != &animation) _lastApplied->ResetKeyedSlots(skeleton);
    _lastApplied = &animation;

    auto& bones = skeleton.bones();
    if (_from && _current->mixDuration > 0.0f) {
        // Cross-fade the bones: pose the old animation, keep it, pose the new one, blend.
        skeleton.SetBonesToSetupPose();
        _from->animation().Apply(skeleton, _from->AnimationTime());
        _fromPose.resize(bones.size() * 5);
        for (std::size_t i = 0; i < bones.size(); ++i) {
            const Bone& b = bones[i];
            float* p = &_fromPose[i * 5];
            p[0] = b.x, p[1] = b.y, p[2] = b.rotation, p[3] = b.scaleX, p[4] = b.scaleY;
        }
        // Needed a second time: bones the new animation doesn't key would otherwise keep the old
        // animation's pose.
        skeleton.SetBonesToSetupPose();
        animation.Apply(skeleton, _current->AnimationTime());
        // At 0.1 s of a 0.4 s mix, a is 0.25, so an x going from 10 to 20 becomes 12.5.
        const float a = std::clamp(_current->mixTime / _current->mixDuration, 0.0f, 1.0f);
        for (std::size_t i = 0; i < bones.size(); ++i) {
            Bone& b = bones[i];
            const float* p = &_fromPose[i * 5];
            b.x = p[0] + (b.x - p[0]) * a;
            b.y = p[1] + (b.y - p[1]) * a;
            b.rotation = p[2] + (b.rotation - p[2]) * a;
            b.scaleX = p[3] + (b.scaleX - p[3]) * a;
            b.scaleY = p[4] + (b.scaleY - p[4]) * a;
        }
        return true;
    }
    skeleton.SetBonesToSetupPose();
    animation.Apply(skeleton, _current->AnimationTime());
    return true;
}

}  // namespace engine::anim
