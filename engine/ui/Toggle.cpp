/*
 * Keeps a switch's value, its graphic and its group in step. Clicks and both public setters go
 * through Set, which ignores an unchanged value, may refuse to switch off, and otherwise updates
 * the group, the graphic and the listeners in that order.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ToggleGroup.h"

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
    // The group lifts this ban while it swaps toggles or clears them all.
    if (!on && group && !group->allowSwitchOff() && group->ActiveToggle() == this) return;
    _isOn = on;
    // _isOn is already true here, and the others' listeners run before this toggle's own.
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

}  // namespace engine::ui
