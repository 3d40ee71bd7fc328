#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

/// A value between min and max, shown by a fill rectangle stretched to it and a handle placed at it;
/// the player presses or drags along it to set the value.
class Slider final : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    UiEvent<float> onValueChanged;

    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool v);
    float value() const { return _value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    Direction direction() const { return _direction; }
    void SetDirection(Direction d) { _direction = d; UpdateVisuals(); }

    /// The rectangle stretched from the start to the value (its parent is the fill area).
    void SetFillRect(RectTransform* rect);
    /// The knob placed at the value (its parent is the handle's sliding area).
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void Awake() override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& data);

    float _min = 0, _max = 1, _value = 0;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
    Ref<RectTransform> _fill;
    Ref<RectTransform> _handle;
};

}  // namespace engine::ui
