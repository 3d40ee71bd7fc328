#pragma once

#include <cstddef>
#include <memory>
#include <span>

namespace engine::anim {

namespace detail {
class TweenCore;
}

/// Runs every top-level tween once per frame in the engine's tween phase (after routines, before
/// LateUpdate). Tweens started during the pass (from a callback) run from the next frame. Everything is
/// forgotten when a new Runtime starts.
class TweenManager final {
public:
    /// Adds a new tween; it makes its first step in the coming (or current, if not yet run) tween pass.
    static void Add(std::shared_ptr<detail::TweenCore> tween);
    /// One frame: scaled tweens advance by Time::deltaTime, independent ones by real time.
    static void Update(float deltaTime, float unscaledDeltaTime);
    /// Kills the top-level tweens bound to `target` (nested tweens belong to their sequence).
    /// With complete they first jump to their end. Returns how many were killed.
    static int Kill(const void* target, bool complete = false);
    static int KillAll(bool complete = false);
    /// Kills, in one pass, the top-level tweens bound to any of `sortedTargets` (in ascending order).
    static int KillBoundTo(std::span<const void* const> sortedTargets);
    /// Running top-level tweens (bound to `target` when given).
    static std::size_t ActiveCount(const void* target = nullptr);
    static bool IsTweening(const void* target) { return ActiveCount(target) > 0; }
    /// A look tween left its value unwritten in an undrawn frame: it is written before the next drawing.
    static void NoteLookBehind();
    /// Writes what look tweens left unwritten (before a drawing, and before a tween reads its start value).
    static void CatchUpLooks();
    /// The same for the look tweens bound to `target` only (before another tween writes to it).
    static void CatchUpLooksOn(const void* target);
};

}  // namespace engine::anim
