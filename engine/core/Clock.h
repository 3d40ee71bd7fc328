#pragma once

namespace engine {

/// Drives the frame loop: how much real time each frame covers.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since the clock started; advances between frames.
    virtual double Now() = 0;
    /// Called once per frame before Now(); a manual clock steps here.
    virtual void BeginFrame() {}
    /// True when the loop should pace itself to the target frame rate (real play).
    virtual bool Paces() const { return false; }
};

}  // namespace engine
