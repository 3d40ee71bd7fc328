#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class ToggleGroup;

/// An on/off switch. Its graphic (a check mark) shows while on; in a group, turning one on turns the others
/// off, and the last one on cannot be switched off unless the group allows it.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    /// Changes the value and tells the listeners (only when it changes).
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetGraphic(Graphic* g);
    Graphic* graphic() const { return _graphic.get(); }
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return _group.get(); }

    void OnPointerClick(PointerEventData& data) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void UpdateGraphic();

    bool _isOn = false;
    Ref<Graphic> _graphic;
    Ref<ToggleGroup> _group;
};

}  // namespace engine::ui
