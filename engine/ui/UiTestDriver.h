#pragma once

#include "engine/core/Vector2.h"

#include <optional>
#include <string_view>

namespace engine {
class GameObject;
}

namespace engine::ui {

/// Drives the UI the way a player does, for scene tests: finds a widget by its object path
/// ("Canvas/BotMenu/Upgrade"), and queues pointer events at its centre through Input, so the next frame's
/// event system delivers them exactly as it would real touches. Each call returns false (and logs why)
/// when the widget is missing, inactive, or covered by another at that point.
class UiTestDriver final {
public:
    /// The centre of the object's rectangle in screen reference pixels (y down).
    static std::optional<Vector2> ScreenPointOf(std::string_view path);
    static std::optional<Vector2> ScreenPointOf(const GameObject& object);
    /// The top-most object under a screen point.
    static GameObject* HitAt(Vector2 screen);
    /// Whether a press at the object's centre would reach it (or one of its children) first.
    static bool IsClickable(std::string_view path);

    /// Down and up at the centre: press, release and click on the next frame.
    static bool Click(std::string_view path);
    static bool Press(std::string_view path);
    static bool Release(std::string_view path);
    /// Down on `from`, moves in `steps` towards `to`, up over `to`: drag start, drags, drop, drag end.
    static bool Drag(std::string_view from, std::string_view to, int steps = 6);
    /// Down on `path`, moves by `delta` (screen pixels) in `steps`, then up.
    static bool DragBy(std::string_view path, Vector2 delta, int steps = 6);
    /// Wheel lines over the object (positive away from the user).
    static bool Scroll(std::string_view path, float lines);

    /// The pointer id the driver uses (a finger, so hovering ends with the release).
    static constexpr int kPointerId = 1;
};

}  // namespace engine::ui
