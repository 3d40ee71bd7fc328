#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace engine {

/// The calendar date and time, apart from frame time so that offline-time rules can be tested at any date.
class UtcClock final {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    /// Whole seconds since 1970-01-01 UTC.
    static std::int64_t NowUnixSeconds();

    /// Replace the source (tests); an empty function restores the system clock.
    static void SetSource(std::function<TimePoint()> source);
    /// A fixed date that only moves when told (tests).
    static void SetFixed(TimePoint when);
    static void SetFixedUnixSeconds(std::int64_t seconds);
    /// Move a fixed date forward; with the system source, adds an offset.
    static void Advance(std::chrono::seconds by);
    static void UseSystem();

    /// Local calendar fields of a time point (the device's time zone).
    static std::tm ToLocal(TimePoint when);
};

}  // namespace engine
