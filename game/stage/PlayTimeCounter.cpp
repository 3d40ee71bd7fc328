#include "game/stage/PlayTimeCounter.h"

#include "engine/core/Time.h"
#include "game/player/UserData.h"

#include <algorithm>

void PlayTimeCounter::Update() {
    // Real seconds, so a sped-up or slowed game still counts the player's own time.
    if (userData != nullptr)
        userData->myStatisticsInfo.AddPlayTime(std::min<double>(engine::Time::unscaledDeltaTime, MaxFrameSeconds));
}
