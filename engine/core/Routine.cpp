/*
 * Connects co_await to the scheduler's records. Each wait type's await_suspend finds the suspended
 * routine's record through its promise and writes there what it waits for; RoutineScheduler::Ready
 * later reads those fields. A Routine owns its coroutine frame until Release hands it over, and
 * awaiting one starts it as a child of the awaiting routine.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineRecord.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

RoutineRecord& RecordOf(Routine::Handle h) { return *h.promise().record; }

void SetWait(Routine::Handle h, RoutineRecord::Wait wait) {
    RoutineRecord& r = RecordOf(h);
    r.wait = wait;
    // Ready refuses a frame wait until frameCount exceeds this, so a wait issued in frame 7 is
    // first tested in frame 8.
    r.frameIssued = Time::frameCount;
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();  // never started: free the frame
}

bool Routine::await_suspend(Handle parent) {
    Handle child = Release();
    // An empty routine has nothing to run: returning false resumes the parent without suspending
    // it.
    if (!child) return false;
    return Runtime::Current().Scheduler().StartChild(parent, child);
}

bool RoutineHandle::IsRunning() const {
    auto r = _record.lock();
    return r && !r->finished && !r->stopped;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineRecord::Wait::Seconds);
    RecordOf(h).resumeAt = Time::time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineRecord::Wait::Realtime);
    RecordOf(h).resumeAt = Time::realtimeSinceStartup + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const { SetWait(h, RoutineRecord::Wait::NextFrame); }

void WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineRecord::Wait::FixedStep);
    RecordOf(h).fixedStepIssued = Runtime::Current().Scheduler().FixedStepCount();
}

void WaitUntil::await_suspend(Routine::Handle h) {
    SetWait(h, RoutineRecord::Wait::Until);
    RecordOf(h).predicate = std::move(predicate);
}

void WaitWhile::await_suspend(Routine::Handle h) {
    SetWait(h, RoutineRecord::Wait::While);
    RecordOf(h).predicate = std::move(predicate);
}

}  // namespace engine
