#pragma once

#include "engine/ui/UiNode.h"

#include <string>
#include <string_view>

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

/// A read-only gauge driven by a Slider's value (no knob, takes no presses): a frame, the fill stretched to
/// the value, and a caption over it ("Caption").
struct MenuGauge {
    engine::ui::UiNode node;
    engine::ui::Slider* slider = nullptr;
    engine::ui::Text* caption = nullptr;

    static MenuGauge Create(engine::ui::UiNode& parent, std::string name, float width, float height,
                            std::string_view fillArt, int captionSize = 32);
};
