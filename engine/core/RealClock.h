/*
 * Reports seconds since the clock was constructed, using steady_clock so that a change to the
 * system time cannot move Now backwards.
 */
#pragma once

#include "engine/core/Clock.h"

#include <chrono>

namespace engine {

/// Wall-clock time for play.
class RealClock final : public Clock {
public:
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    }
    bool Paces() const override { return true; }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

}  // namespace engine
