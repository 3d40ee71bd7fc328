#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine::ui {

class Toggle;

/// Keeps at most one of its toggles on.
class ToggleGroup final : public Component {
public:
    bool allowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool v) { _allowSwitchOff = v; }
    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);

    // Used by Toggle.
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* t, bool notify);

private:
    std::vector<Ref<Toggle>> _toggles;
    bool _allowSwitchOff = false;
};

}  // namespace engine::ui
