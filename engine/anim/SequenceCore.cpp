/*
 * Runs nested tweens and callbacks from one list of entries sorted by start time. Inserting keeps
 * the list sorted and extends the end, which is copied to `duration` for the base class. Apply
 * turns eased progress into a time on the timeline, settles the loop being left when the loop
 * number rises, and lets PlayTo bring each entry to that time. Callbacks may stop the sequence or
 * add to it while it plays, so `active` is checked again after calls that can run them.
 */
#include "engine/anim/SequenceCore.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine::anim::detail {
namespace {
// Slack in seconds, so a callback is not missed when rounding puts the local time just short of
// it.
constexpr double kEpsilon = 1e-5;
}

void SequenceCore::Insert(double at, std::shared_ptr<TweenCore> tween) {
    if (!tween) return;
    at = std::max(0.0, at);
    tween->nested = true;
    double span = tween->Span();
    if (tween->loops < 0) {
        Log::Warning("A tween with endless loops was put in a sequence: it plays one loop there");
        tween->loops = 1;
        // The first span was taken with endless loops, so it is measured again for the single loop
        // that will play.
        span = tween->Span();
    }
    Entry entry;
    entry.at = at;
    entry.tween = std::move(tween);
    const double delay = entry.tween->delay;
    // After every entry starting at the same time or earlier, so equal starts keep their order.
    auto pos = std::upper_bound(_entries.begin(), _entries.end(), at,
                                [](double t, const Entry& e) { return t < e.at; });
    _entries.insert(pos, std::move(entry));
    // The delay counts towards the end: a tween at 1 with delay 0.5 and span 2 ends at 3.5.
    _end = std::max(_end, at + delay + span);
    _lastStart = at;
    duration = static_cast<float>(_end);
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    at = std::max(0.0, at);
    Entry entry;
    entry.at = at;
    entry.callback = std::move(callback);
    auto pos = std::upper_bound(_entries.begin(), _entries.end(), at,
                                [](double t, const Entry& e) { return t < e.at; });
    _entries.insert(pos, std::move(entry));
    _end = std::max(_end, at);
    duration = static_cast<float>(_end);
}

void SequenceCore::Shift(double seconds) {
    if (seconds <= 0.0) return;
    for (Entry& e : _entries) e.at += seconds;
    _end += seconds;
    _lastStart += seconds;
    duration = static_cast<float>(_end);
}

void SequenceCore::Apply(float fraction, int loop) {
    const double local = static_cast<double>(Evaluate(ease, fraction)) * _end;
    if (loop > _currentLoop) {
        const bool yoyo = loopType == LoopType::Yoyo;
        // Finish the loop being left, then start the next one afresh (a yoyo turns around instead).
        if (!yoyo || _currentLoop % 2 == 0) PlayTo(_end);
        else PlayTo(0.0);
        if (!active) return;
        if (!yoyo) {
            // Entries are rewound last to first, the opposite of the order they play in.
            for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
                if (it->tween) it->tween->Rewind();
                it->fired = false;
            }
        } else if (loop % 2 == 0) {
            // Forward again: callbacks fire anew and nested tweens may reach their ends again.
            for (Entry& e : _entries) {
                e.fired = false;
                if (e.tween) {
                    e.tween->complete = false;
                    e.tween->lastLoop = 0;
                }
            }
        }
        _currentLoop = loop;
    }
    PlayTo(local);
}

void SequenceCore::PlayTo(double local) {
    const bool backward = local < _lastLocal;
    _lastLocal = local;
    const std::size_t count = _entries.size();
    // The count is taken before the pass, so an entry that a callback adds at the end of the list
    // waits for a later pass.
    for (std::size_t n = 0; n < count && n < _entries.size(); ++n) {
        const std::size_t i = backward ? count - 1 - n : n;
        Entry& e = _entries[i];
        if (!e.tween) {
            // `fired` lets a callback run once per forward pass; on a yoyo's way back it is still
            // set, so the callback stays silent.
            if (!e.fired && e.at <= local + kEpsilon) {
                e.fired = true;
                if (e.callback) {
                    auto callback = e.callback;  // may append to this very sequence
                    callback();
                    if (!active) return;
                }
            }
            continue;
        }
        TweenCore& t = *e.tween;
        if (!t.active) continue;
        // The child's own time: at local 2, a tween placed at 1 with delay 0.5 is at 0.5.
        const double childTime = local - _entries[i].at - t.delay;
        // A tween that has not started is left untouched until its time comes, so it does not read
        // its start value early.
        if (!t.started && childTime < 0.0) continue;
        if (t.complete && childTime >= t.Span()) continue;      // already at its end
        if (t.started && childTime <= 0.0 && t.elapsed <= 0.0) continue;  // already at its start
        // This copy keeps the child alive through GoTo, whatever happens to its entry meanwhile.
        std::shared_ptr<TweenCore> keep = e.tween;
        keep->GoTo(childTime);
        if (!active) return;
    }
}

void SequenceCore::Rewind() {
    complete = false;
    lastLoop = 0;
    elapsed = 0.0;
    _currentLoop = 0;
    // Back at 0, so the next pass counts as forward.
    _lastLocal = 0.0;
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        if (it->tween) it->tween->Rewind();
        it->fired = false;
    }
}

// Only the flag is cleared and the entries stay; PlayTo skips inactive children, which also stops
// whatever a nested sequence holds.
void SequenceCore::KillChildren() {
    for (Entry& e : _entries)
        if (e.tween) e.tween->active = false;
}

}  // namespace engine::anim::detail
