#pragma once

#include <cstdint>

namespace engine {

/// Frame time as the game reads it. Written only by the Runtime's frame loop.
/// Inside FixedUpdate, deltaTime is the fixed step, as game code expects.
struct Time final {
    static inline float deltaTime = 0.0f;          ///< scaled seconds of this frame (or fixed step)
    static inline float unscaledDeltaTime = 0.0f;  ///< real seconds of this frame
    static inline float fixedDeltaTime = 0.02f;    ///< seconds per physics step
    static inline float maximumDeltaTime = 1.0f / 3.0f;  ///< longer frames are clamped (no spiral of death)
    static inline float timeScale = 1.0f;
    static inline double time = 0.0;               ///< scaled seconds since start
    static inline double unscaledTime = 0.0;
    static inline double realtimeSinceStartup = 0.0;
    static inline std::int64_t frameCount = 0;
    static inline int targetFrameRate = 60;

    static void Reset();
};

}  // namespace engine
