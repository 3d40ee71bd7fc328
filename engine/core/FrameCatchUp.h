#pragma once

#include "engine/core/FrameDrawing.h"

#include <functional>

namespace engine {

/// Look work a component leaves for the next drawing while frames go undrawn (see FrameDrawing). Armed
/// once with what to run, it runs before every drawing until disarmed; it disarms itself when destroyed.
class FrameCatchUp final {
public:
    FrameCatchUp() = default;
    FrameCatchUp(const FrameCatchUp&) = delete;
    FrameCatchUp& operator=(const FrameCatchUp&) = delete;
    ~FrameCatchUp() { Disarm(); }

    /// Keeps the first `work` while armed.
    void Arm(std::function<void()> work) {
        if (_id == 0) _id = FrameDrawing::AddCatchUp(std::move(work));
    }
    void Disarm() {
        if (_id != 0) FrameDrawing::RemoveCatchUp(_id);
        _id = 0;
    }
    bool armed() const { return _id != 0; }

private:
    FrameDrawing::CatchUpId _id = 0;
};

}  // namespace engine
