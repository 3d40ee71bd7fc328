#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine::ui {

void Toggle::Awake() {
    Selectable::Awake();
    UpdateGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = _group.get()) g->Unregister(this);
}

void Toggle::SetGraphic(Graphic* g) {
    _graphic = g;
    UpdateGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.get()) old->Unregister(this);
    _group = group;
    if (group) {
        group->Register(this);
        if (_isOn) group->NotifyToggleOn(this, true);
    }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (_isOn == on) return;
    ToggleGroup* group = _group.get();
    if (!on && group && !group->allowSwitchOff() && group->ActiveToggle() == this) return;
    _isOn = on;
    if (on && group) group->NotifyToggleOn(this, notify);
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = _graphic.get()) g->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    SetIsOn(!_isOn);
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(_toggles.begin(), _toggles.end(), t) == _toggles.end()) _toggles.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase_if(_toggles, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    for (const Ref<Toggle>& r : std::vector<Ref<Toggle>>(_toggles))
        if (Toggle* t = r.get(); t && t != on && t->isOn()) {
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
