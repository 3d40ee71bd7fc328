#pragma once

#include "engine/anim/TweenCore.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine::anim::detail {

/// The timeline of a Sequence.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    void Insert(double at, std::shared_ptr<TweenCore> tween);
    void InsertCallback(double at, std::function<void()> callback);
    /// Moves everything placed so far later by `seconds`.
    void Shift(double seconds);
    double End() const { return _end; }
    double LastStart() const { return _lastStart; }
    void Rewind() override;
    bool IsSequence() const override { return true; }
    /// Kills the nested tweens too (they stop writing).
    void KillChildren();

protected:
    void Startup() override {}
    void Apply(float fraction, int loop) override;

private:
    struct Entry {
        double at = 0.0;
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;  // may be empty: an interval's end mark
        bool fired = false;
    };
    void PlayTo(double local);

    std::vector<Entry> _entries;  // kept in order of their start
    double _end = 0.0;
    double _lastStart = 0.0;
    double _lastLocal = 0.0;  // where the last pass ended: a yoyo's way back runs the entries in reverse
    int _currentLoop = 0;
};

}  // namespace engine::anim::detail
