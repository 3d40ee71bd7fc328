#pragma once

#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Component;

/// The scheduler's bookkeeping for one running routine.
struct RoutineRecord {
    enum class Wait { None, Seconds, Realtime, NextFrame, FixedStep, Until, While, Child };

    Routine::Handle handle;
    Component* owner = nullptr;  // owners stop their routines before they die, so this never dangles
    std::string name;
    Wait wait = Wait::None;
    double resumeAt = 0.0;
    std::int64_t frameIssued = 0;
    std::int64_t fixedStepIssued = 0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineRecord> child;  // awaited nested routine
    RoutineRecord* parent = nullptr;       // the routine awaiting this one
    bool running = false;                  // inside resume(): must not be freed now
    bool stopped = false;
    bool finished = false;                 // frame freed; the record only waits to leave the list
};

}  // namespace engine
