#pragma once

#include "engine/core/Clock.h"

namespace engine {

/// Fixed steps for tests and headless runs: every frame covers exactly `step` seconds, so runs repeat.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double step = 1.0 / 60.0) : _step(step) {}
    double Now() override { return _now; }
    void BeginFrame() override { _now += _step; }
    void SetStep(double step) { _step = step; }
    double Step() const { return _step; }
    /// Jump forward without frames (a long pause, then one clamped frame).
    void Advance(double seconds) { _now += seconds; }

private:
    double _step;
    double _now = 0.0;
};

}  // namespace engine
