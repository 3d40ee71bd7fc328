#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/text/TextKey.h"

#include <string>

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

/// Writing to the battle screen's widgets, each of which may be absent.
namespace StageHud {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
void SetText(const engine::Ref<engine::ui::Text>& text, std::string value);
/// Shows the text table's entry (read again when the language changes).
void SetText(const engine::Ref<engine::ui::Text>& text, engine::text::TextKey key);
/// Sets the bar at once; a running tween of it stops first unless `stopTween` is false (per-frame bars).
void SetBar(const engine::Ref<engine::ui::Slider>& bar, float min, float max, float value, bool stopTween = true);
void SetBarMax(const engine::Ref<engine::ui::Slider>& bar, float max);
/// Moves the bar's value to `to` over `seconds`.
void TweenBar(const engine::Ref<engine::ui::Slider>& bar, float to, float seconds);
}  // namespace StageHud
