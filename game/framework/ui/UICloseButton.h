#pragma once

#include "engine/core/Vector2.h"
#include "engine/ui/UiNode.h"

#include <functional>

/// The one close button of every panel and popup: a round button with the cross, inside the frame's top
/// right corner, large enough for a thumb.
class UICloseButton final {
public:
    static constexpr float Size = 120.0f;
    static constexpr float Inset = 14.0f;

    /// Builds "Close" under `panel`; `onClick` (if any) runs on a tap.
    static engine::ui::UiNode Build(engine::ui::UiNode& panel, std::function<void()> onClick = {});
    /// The same button centred at `offset` from the top right corner (a panel too low to hold it inside).
    static engine::ui::UiNode BuildAt(engine::ui::UiNode& panel, engine::Vector2 offset, std::function<void()> onClick = {});
};
