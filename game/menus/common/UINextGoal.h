#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/rules/NextGoal.h"
#include "game/rules/UpgradeAdvice.h"
#include "game/player/RecordRef.h"

#include <functional>
#include <optional>

namespace engine::ui {
class Text;
}

class UserData;

/// The one-line next goal under the stage bar ("Beat the dragon at stage 10"): follows the record as the
/// hero advances, and steps aside while `hidden` says so (a dungeon run, whose own title says what to do, or
/// an open tab). Back from a dragon that felled him, it names the upgrade that helps most against it.
class UINextGoal final : public engine::Component {
public:
    /// The player record; empty: the data manager's.
    RecordRef userData;
    engine::Ref<engine::ui::Text> txtGoal;
    /// Whether the line steps aside now (a dungeon run); unset: never.
    std::function<bool()> hidden;
    /// The dragon of a boss stage, as the battle makes it; unset: no advice after a fall.
    std::function<UpgradeAdvice::Dragon(int stage)> dragonAt;

    void OnEnable() override;
    void Update() override;
    const NextGoal::Line& Shown() const { return _shown; }
    /// The upgrade the line names now: set only while the hero is back from a dragon that felled him.
    std::optional<UpgradePurchase::Stat> DragonAdvice() const;

private:
    void Refresh();

    NextGoal::Line _shown;
};
