#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

/// Removes its object a few seconds after it starts (0: never): back to the pool it came from, if any.
class SelfDestruct final : public engine::Component {
public:
    SelfDestruct() = default;
    explicit SelfDestruct(float seconds) : selfdestruct_in(seconds) {}

    float selfdestruct_in = 4.0f;

    void Start() override;

private:
    engine::Routine Remove();
};
