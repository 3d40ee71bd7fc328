/*
 * Keeps one list of running tweens for the whole process and advances it from a hook in the
 * frame's tween phase. Add appends and installs the hook; kills only mark entries inactive and
 * leave the erasing to the end of Update, so callbacks can start or kill tweens during a walk.
 * Values that look tweens left unwritten are caught up before a drawing or a kill.
 */
#include "engine/anim/TweenManager.h"

#include "engine/anim/TweenCore.h"
#include "engine/core/FrameCatchUp.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace engine::anim {
namespace {

struct State {
    std::vector<std::shared_ptr<detail::TweenCore>> tweens;
    bool hooked = false;
    FrameCatchUp looksWhenDrawn;
    bool looksBehind = false;
};

State& S() {
    static State state;
    return state;
}

// Tweens belong to the objects of one Runtime: a new Runtime starts with none.
const bool g_registered = [] {
    // Clearing `hooked` matters as much as clearing the list: the next Runtime has no phase hook
    // yet, and Add must install one.
    Runtime::AddResetHook([] {
        S().tweens.clear();
        S().hooked = false;
        S().looksWhenDrawn.Disarm();
        S().looksBehind = false;
    });
    return true;
}();

void EnsureHooked() {
    if (S().hooked || !Runtime::HasCurrent()) return;
    S().hooked = true;
    Runtime::Current().AddPhaseHook(FramePhase::Tweens, [] {
        // Real time is capped like game time. With a maximum of 0.1, a stall of 3 seconds moves an
        // unscaled tween by 0.1 and doesn't skip it to its end.
        TweenManager::Update(Time::deltaTime, std::min(Time::unscaledDeltaTime, Time::maximumDeltaTime));
    });
}

bool Matches(const detail::TweenCore& t, const void* target) {
    return t.active && !t.nested && !t.TargetGone() && (!target || t.target == target);
}

// Kills the running top-level tweens whose target `bound` accepts.
template <class Bound>
int KillWhere(Bound bound, bool complete) {
    int killed = 0;
    auto& tweens = S().tweens;
    // The size is read again on each pass, so a matching tween started by a completion callback is
    // killed in this same call.
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        auto t = tweens[i];  // a completion callback may start tweens (the list may grow)
        if (!Matches(*t, nullptr) || !bound(t->target)) continue;
        t->CatchUp();  // it stops where it stood
        if (complete) t->Finish();
        // Needed even after Finish, which leaves endless tweens running.
        t->active = false;
        ++killed;
    }
    return killed;
}

}  // namespace

void TweenManager::NoteLookBehind() {
    S().looksBehind = true;
    S().looksWhenDrawn.Arm([] { CatchUpLooks(); });
}

void TweenManager::CatchUpLooks() {
    if (!S().looksBehind) return;
    // Cleared before the walk, so a note made during it survives for the next drawing.
    S().looksBehind = false;
    auto& tweens = S().tweens;
    for (std::size_t i = 0; i < tweens.size(); ++i) tweens[i]->CatchUp();
}

void TweenManager::CatchUpLooksOn(const void* target) {
    // The flag stays set, since tweens on other targets may still be behind.
    if (!S().looksBehind || !target) return;
    auto& tweens = S().tweens;
    for (std::size_t i = 0; i < tweens.size(); ++i)
        if (tweens[i]->target == target) tweens[i]->CatchUp();
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    (void)g_registered;
    EnsureHooked();
    S().tweens.push_back(std::move(tween));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    auto& tweens = S().tweens;
    const std::size_t n = tweens.size();  // tweens started by callbacks run from the next frame
    // Walks by index because a callback may add a tween and so reallocate the vector.
    for (std::size_t i = 0; i < n; ++i) {
        detail::TweenCore* t = tweens[i].get();  // stays alive: nothing is erased during the pass
        if (!t->active || t->nested) continue;
        try {
            t->Advance(t->unscaled ? unscaledDeltaTime : deltaTime);
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Exception in a tween: {}", e.what()));
            t->active = false;
        } catch (...) {
            Log::Error("Exception in a tween");
            t->active = false;
        }
    }
    std::erase_if(tweens, [](const auto& t) { return !t->active || t->nested; });
}

int TweenManager::Kill(const void* target, bool complete) {
    if (!target) return 0;
    return KillWhere([target](const void* t) { return t == target; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const void*) { return true; }, complete);
}

// The targets must be in ascending order for the binary search. Tweens without a target are
// spared, and OnComplete does not run.
int TweenManager::KillBoundTo(std::span<const void* const> sortedTargets) {
    if (sortedTargets.empty()) return 0;
    return KillWhere(
        [sortedTargets](const void* t) {
            return t && std::binary_search(sortedTargets.begin(), sortedTargets.end(), t);
        },
        false);
}

std::size_t TweenManager::ActiveCount(const void* target) {
    std::size_t count = 0;
    for (const auto& t : S().tweens)
        if (Matches(*t, target)) ++count;
    return count;
}

}  // namespace engine::anim
