/*
 * Puts the static time values back to their declared defaults, so nothing carries over from
 * earlier frames.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0.0f;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 1.0f / 3.0f;
    timeScale = 1.0f;
    time = unscaledTime = realtimeSinceStartup = 0.0;
    frameCount = 0;
    targetFrameRate = 60;
}

}  // namespace engine
