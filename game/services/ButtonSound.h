#pragma once

#include "engine/core/Component.h"

/// Put on a UI button: its click plays the common button sound.
class ButtonSound final : public engine::Component {
public:
    /// Bound to the button's click.
    void ClickButton();
};
