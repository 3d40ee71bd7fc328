#pragma once

#include "engine/core/Routine.h"
#include "engine/core/RoutineRecord.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Component;

/// Runs every routine of the run in start order. Routines started during a pass run their first step at
/// once and join the list for the next pass.
class RoutineScheduler final {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component* owner, Routine routine, std::string name);
    /// Starts `child` for the routine of `parent`; false when the child finished in its first step.
    bool StartChild(Routine::Handle parent, Routine::Handle child);

    void Stop(const std::shared_ptr<RoutineRecord>& record);
    void StopByName(const Component* owner, std::string_view name);
    void StopAll(const Component* owner);

    /// The frame pass: time, frame and predicate waits.
    void ResumeFramePass();
    /// Right after a physics step's FixedUpdate pass.
    void ResumeFixedPass();
    /// Counts completed physics steps; WaitForFixedUpdate compares against it.
    std::int64_t FixedStepCount() const { return _fixedSteps; }

    std::size_t Count() const;
    void Clear();

private:
    void Resume(RoutineRecord* record);
    void AfterStep(RoutineRecord* record);
    void Finish(RoutineRecord* record);
    void StopRecord(RoutineRecord* record);
    bool Ready(const RoutineRecord& record, bool fixedPass) const;
    void Compact();

    std::vector<std::shared_ptr<RoutineRecord>> _records;
    std::int64_t _fixedSteps = 0;
    int _passDepth = 0;
};

}  // namespace engine
