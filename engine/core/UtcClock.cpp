/*
 * Answers the current date from one shared state: a fixed time wins, then a replacement source
 * plus the offset, then the system clock plus the offset. Each setter changes that state for all
 * later readers.
 */
#include "engine/core/UtcClock.h"

#include <ctime>
#include <optional>

namespace engine {
namespace {

struct UtcState {
    std::function<UtcClock::TimePoint()> source;
    std::optional<UtcClock::TimePoint> fixed;
    std::chrono::seconds offset{0};
};

UtcState& State() {
    static UtcState state;
    return state;
}

}  // namespace

UtcClock::TimePoint UtcClock::Now() {
    auto& s = State();
    if (s.fixed) return *s.fixed;
    if (s.source) return s.source() + s.offset;
    return std::chrono::system_clock::now() + s.offset;
}

std::int64_t UtcClock::NowUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

void UtcClock::SetSource(std::function<TimePoint()> source) {
    auto& s = State();
    // A fixed time would hide the new source and an old offset would shift it, so both are
    // cleared.
    s.fixed.reset();
    s.offset = {};
    s.source = std::move(source);
}

// The source and offset stay stored but have no effect while a fixed time is set.
void UtcClock::SetFixed(TimePoint when) { State().fixed = when; }

void UtcClock::SetFixedUnixSeconds(std::int64_t seconds) {
    SetFixed(TimePoint(std::chrono::seconds(seconds)));
}

void UtcClock::Advance(std::chrono::seconds by) {
    auto& s = State();
    if (s.fixed) *s.fixed += by;
    else s.offset += by;
}

void UtcClock::UseSystem() { State() = {}; }

std::tm UtcClock::ToLocal(TimePoint when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

}  // namespace engine
