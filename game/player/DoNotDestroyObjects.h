#pragma once

#include "engine/core/Component.h"

/// Put on an object of the login scene that must live on in the game scene.
class DoNotDestroyObjects final : public engine::Component {
public:
    void Awake() override;
};
