#pragma once

#include "engine/core/Component.h"
#include "engine/core/FrameCatchUp.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
}  // namespace engine::ui

/// The pointing hand of the first minutes: once per player, it points at a button the moment that button
/// first matters (the Upgrade button when an upgrade is first affordable, a menu button when it unlocks)
/// and stays, pulsing gently, until the button is tapped. Each hint's "done" is a stored setting, so a
/// restart or a rebirth does not bring it back. The hand sits beside the button, never over it.
class UIGuideHand final : public engine::Component {
public:
    struct Hint {
        std::string key;  ///< the stored setting, 1 once tapped
        engine::Ref<engine::GameObject> target;
        std::function<bool()> due;
        /// Looked up once: the hand asks every frame.
        engine::Ref<engine::ui::Button> button;
        mutable bool done = false;  ///< the setting, as read at the last change of the stored settings
    };

    /// The hand picture under this object; moved beside the target.
    engine::Ref<engine::Transform> hand;
    /// While true no hand shows (a tab is open over the buttons, a dungeon run); unset: never.
    std::function<bool()> blocked;

    static constexpr float GapUnits = 6.0f;
    static constexpr float BobUnits = 16.0f;
    static constexpr float BobSeconds = 1.1f;

    /// Points at `target` when `due` holds, until the target's button is tapped while the hand shows. Hints
    /// added first come first when several are due.
    void Add(std::string key, engine::GameObject& target, std::function<bool()> due);
    /// The key of the hint on screen; empty when the hand is hidden.
    std::string ShownKey() const;
    static bool Done(const std::string& key);

    void Update() override;

private:
    int Pick() const;
    void Place(engine::GameObject& target);
    void PlaceShown();
    void Tapped(std::size_t index);

    std::vector<Hint> _hints;
    mutable std::uint64_t _settingsRead = UINT64_MAX;  // Prefs::Changes() when the hints' "done" were read
    engine::FrameCatchUp _placeWhenDrawn;
    int _shown = -1;
    float _elapsed = 0.0f;
};
