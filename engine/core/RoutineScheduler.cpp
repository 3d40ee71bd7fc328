/*
 * Runs coroutines one step at a time, a step lasting until the coroutine suspends, ends or throws.
 * Start and StartChild run the first step at once, and the frame and fixed passes resume the
 * records whose wait is over. Each step goes through Resume and AfterStep, and each end goes
 * through Finish, which frees the frame and resumes a parent that was awaiting it. Finished
 * records stay listed until the outermost pass compacts the list, so indices and raw record
 * pointers hold while a pass walks it.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

// Waits are float seconds and frame times sums of steps: 10 µs of slack keeps "reached" exact despite
// rounding, far below any frame.
constexpr double kTimeSlack = 1e-5;

std::string Describe(const RoutineRecord& r) {
    return fmt::format("routine '{}' of {}", r.name.empty() ? "<unnamed>" : r.name,
                       r.owner ? r.owner->TypeName() : "<none>");
}

// Rethrows the stored exception to sort it by type. MissingReferenceError is itself a
// std::exception, so its handler has to come first.
void LogException(const RoutineRecord& r, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const MissingReferenceError& e) {
        ProgrammingErrorAt(Describe(r), e.what());
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Exception in {}: {}", Describe(r), e.what()));
    } catch (...) {
        Log::Error(fmt::format("Exception in {}: unknown", Describe(r)));
    }
}

}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, std::string name) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto record = std::make_shared<RoutineRecord>();
    record->handle = h;
    record->owner = owner;
    record->name = std::move(name);
    // Must be set before the first step: StartChild finds the parent's record through the promise.
    h.promise().record = record.get();
    _records.push_back(record);
    // Counted before the first step, because a routine that ends in that step is counted down
    // again by Finish.
    if (owner) ++owner->_routineCount;
    Resume(record.get());
    return RoutineHandle(record);
}

bool RoutineScheduler::StartChild(Routine::Handle parentHandle, Routine::Handle childHandle) {
    RoutineRecord* parent = parentHandle.promise().record;
    auto child = std::make_shared<RoutineRecord>();
    child->handle = childHandle;
    child->owner = parent->owner;
    child->name = parent->name;
    childHandle.promise().record = child.get();
    _records.push_back(child);
    if (child->owner) ++child->owner->_routineCount;
    Resume(child.get());
    if (child->finished) return false;  // done in its first step: the parent goes straight on
    // Linked only after the child's first step, while the parent is still inside its own step and
    // so can't be resumed from here.
    child->parent = parent;
    parent->child = child;
    parent->wait = RoutineRecord::Wait::Child;
    return true;
}

void RoutineScheduler::Resume(RoutineRecord* r) {
    r->wait = RoutineRecord::Wait::None;
    r->predicate = nullptr;
    r->running = true;
    r->handle.resume();
    r->running = false;
    AfterStep(r);
}

void RoutineScheduler::AfterStep(RoutineRecord* r) {
    if (r->finished) return;
    // A routine that threw also reads as done(), so the error is checked first. A child's
    // exception is logged here and doesn't reach its parent, which goes on as after a normal end.
    if (auto error = r->handle.promise().error) {
        LogException(*r, error);
        Finish(r);
    } else if (r->handle.done() || r->stopped) {
        Finish(r);
    }
}

void RoutineScheduler::Finish(RoutineRecord* r) {
    if (r->finished) return;
    r->finished = true;
    // Stopping a parent also stops the child it awaits; the child is unlinked first so that it no
    // longer points at a finished record.
    if (auto child = std::move(r->child)) {
        child->parent = nullptr;
        StopRecord(child.get());
    }
    if (r->handle) {
        r->handle.destroy();
        r->handle = {};
    }
    if (r->owner) --r->owner->_routineCount;
    RoutineRecord* parent = std::exchange(r->parent, nullptr);
    if (parent && !parent->finished && parent->wait == RoutineRecord::Wait::Child) {
        auto keepAlive = std::move(parent->child);  // r stays valid until the parent has moved on
        if (parent->stopped) {
            Finish(parent);
        } else if (!parent->running) {
            // Nothing else would wake this parent, since Ready answers false for a Child wait.
            Resume(parent);  // the caller resumes in the same pass
        }
    }
}

void RoutineScheduler::StopRecord(RoutineRecord* r) {
    if (r->finished) return;
    r->stopped = true;
    if (!r->running) Finish(r);  // a running one is finished when it next suspends
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineRecord>& record) {
    if (record) StopRecord(record.get());
}

void RoutineScheduler::StopByName(const Component* owner, std::string_view name) {
    if (owner && owner->_routineCount == 0) return;
    for (std::size_t i = 0; i < _records.size(); ++i) {
        RoutineRecord* r = _records[i].get();
        // A child carries its parent's name. Those with a parent are passed over here and end when
        // the parent's Finish stops them.
        if (r->owner == owner && !r->finished && r->name == name && !r->parent) StopRecord(r);
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    // The count covers the owner's unfinished routines, children included, so zero spares the
    // walk. A null owner takes the walk and matches routines started without one.
    if (owner && owner->_routineCount == 0) return;
    for (std::size_t i = 0; i < _records.size(); ++i) {
        RoutineRecord* r = _records[i].get();
        if (r->owner == owner && !r->finished) StopRecord(r);
    }
}

bool RoutineScheduler::Ready(const RoutineRecord& r, bool fixedPass) const {
    using W = RoutineRecord::Wait;
    // A wait issued at count 5 is due in the next fixed pass, which first raises the count to 6.
    if (fixedPass) return r.wait == W::FixedStep && _fixedSteps > r.fixedStepIssued;
    if (Time::frameCount <= r.frameIssued) return false;
    switch (r.wait) {
        // With resumeAt 2.0, a time of 1.999995 already counts as reached, because the slack lifts
        // it to 2.000005.
        case W::Seconds: return Time::time + kTimeSlack >= r.resumeAt;
        case W::Realtime: return Time::realtimeSinceStartup + kTimeSlack >= r.resumeAt;
        case W::NextFrame: return true;
        case W::Until: return r.predicate();
        case W::While: return !r.predicate();
        default: return false;
    }
}

void RoutineScheduler::ResumeFramePass() {
    ++_passDepth;
    const std::size_t n = _records.size();  // routines started during the pass wait for the next one
    for (std::size_t i = 0; i < n; ++i) {
        RoutineRecord* r = _records[i].get();
        if (r->finished || r->running || r->stopped) continue;
        bool ready = false;
        try {
            ready = Ready(*r, false);
        } catch (...) {
            LogException(*r, std::current_exception());
            // A predicate that throws ends its routine, and a parent awaiting that routine is
            // resumed.
            Finish(r);
            continue;
        }
        if (ready) Resume(r);
    }
    // A nested pass leaves the list alone, since erasing would shift the places the outer pass
    // still has to visit.
    if (--_passDepth == 0) Compact();
}

void RoutineScheduler::ResumeFixedPass() {
    ++_fixedSteps;
    ++_passDepth;
    const std::size_t n = _records.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineRecord* r = _records[i].get();
        if (!r->finished && !r->running && !r->stopped && Ready(*r, true)) Resume(r);
    }
    if (--_passDepth == 0) Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(_records, [](const std::shared_ptr<RoutineRecord>& r) { return r->finished; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_records.begin(), _records.end(), [](const auto& r) { return !r->finished; }));
}

void RoutineScheduler::Clear() {
    for (std::size_t i = 0; i < _records.size(); ++i) {
        RoutineRecord* r = _records[i].get();
        if (!r->finished) {
            // Cut the link so that Finish frees this frame without resuming the parent.
            r->parent = nullptr;
            r->running = false;
            Finish(r);
        }
    }
    _records.clear();
}

}  // namespace engine
