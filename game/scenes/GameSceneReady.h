#pragma once

#include "engine/core/Component.h"

/// Marks the game scene's first frame, and logs how long start-up took to reach it (from the start of the
/// process, or from the last MarkLaunch).
class GameSceneReady final : public engine::Component {
public:
    void LateUpdate() override;

    /// Starts the start-up clock again (a new launch in the same process: tests, benchmarks).
    static void MarkLaunch();
    /// Seconds from the launch to the first frame of the latest game scene; negative before one.
    static double StartupSeconds() { return _startupSeconds; }

private:
    bool _reported = false;
    static inline double _startupSeconds = -1.0;
};
