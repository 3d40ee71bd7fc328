/*
 * Holds references to the member toggles and switches the others off when one reports that it is
 * on. Which toggle is active is not stored but read from the toggles, the first one on in joining
 * order.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine::ui {

void ToggleGroup::Register(Toggle* t) {
    if (std::find(_toggles.begin(), _toggles.end(), t) == _toggles.end()) _toggles.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase_if(_toggles, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // Loops over a copy, since listeners run by SetIsOn may register or unregister toggles.
    for (const Ref<Toggle>& r : std::vector<Ref<Toggle>>(_toggles))
        if (Toggle* t = r.get(); t && t != on && t->isOn()) {
            // ActiveToggle may still return t, and Toggle::Set would then refuse to switch it off.
            const bool allow = _allowSwitchOff;
            _allowSwitchOff = true;  // the newcomer replaces it
            if (notify)
                t->SetIsOn(false);
            else
                t->SetIsOnWithoutNotify(false);
            _allowSwitchOff = allow;
        }
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (const Ref<Toggle>& r : _toggles)
        if (Toggle* t = r.get(); t && t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allow = _allowSwitchOff;
    _allowSwitchOff = true;
    for (const Ref<Toggle>& r : std::vector<Ref<Toggle>>(_toggles))
        if (Toggle* t = r.get()) notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    _allowSwitchOff = allow;
}

}  // namespace engine::ui
