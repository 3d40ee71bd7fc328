#pragma once

#include "engine/core/Component.h"
#include "game/player/RecordRef.h"

class UserData;

/// Counts the time played into the player's statistics, once a frame while the battle runs.
class PlayTimeCounter final : public engine::Component {
public:
    /// A frame longer than this (a stall, a debugger) counts as this much.
    static constexpr double MaxFrameSeconds = 0.25;

    RecordRef userData;

    void Update() override;
};
