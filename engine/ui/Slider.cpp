/*
 * Holds a number between two limits and shows it through the anchors of a fill and a handle.
 * Changes of value go through Set, which clamps, stores, updates the visuals and then notifies.
 * Presses and drags become a fraction of the track in UpdateFromPointer and reach Set through
 * SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Slider::Clamp(float v) const {
    // NaN would pass through the clamp, since comparisons with it are false. Ordering the limits
    // lets a range run backwards, as std::clamp needs low before high.
    if (std::isnan(v)) v = _min;
    v = std::clamp(v, std::min(_min, _max), std::max(_min, _max));
    return _wholeNumbers ? std::round(v) : v;
}

void Slider::SetMinValue(float v) {
    _min = v;
    // The new limit may push the value, and listeners hear of it if so.
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    _max = v;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    _wholeNumbers = v;
    Set(_value, true);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    const bool changed = v != _value;
    _value = v;
    // Runs even for an unchanged value, because new limits alter its fraction. Listeners come last
    // and find the visuals up to date.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(_value);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. A backwards range works: from 10 to 0, the value 4 gives
    // -6 / -10 = 0.6.
    if (_max == _min) return 0.0f;
    return std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) { SetValue(_min + (_max - _min) * v); }

void Slider::SetFillRect(RectTransform* rect) {
    _fill = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handle = rect;
    UpdateVisuals();
}

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool vertical = _direction == Direction::BottomToTop || _direction == Direction::TopToBottom;
    const bool reverse = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    auto setAxis = [axis](Vector2 v, float value) {
        if (axis == 0) v.x = value; else v.y = value;
        return v;
    };
    if (RectTransform* fill = _fill.get()) {
        Vector2 mn = fill->anchorMin(), mx = fill->anchorMax();
        // At t = 0.3 the fill spans 0..0.3, or 0.7..1 when reversed. The anchors across the
        // direction are left alone.
        mn = setAxis(mn, reverse ? 1 - t : 0);
        mx = setAxis(mx, reverse ? 1 : t);
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = _handle.get()) {
        const float at = reverse ? 1 - t : t;
        // Both anchors meet at one point along the axis, so the handle keeps its own length there.
        handle->SetAnchors(setAxis(handle->anchorMin(), at), setAxis(handle->anchorMax(), at));
    }
}

void Slider::UpdateFromPointer(const PointerEventData& data) {
    // The track is the handle's parent (its sliding area), else the fill's parent, else the slider itself.
    RectTransform* track = nullptr;
    if (RectTransform* h = _handle.get()) track = h->parent() ? ComponentAs<RectTransform>(h->parent()) : nullptr;
    if (!track)
        if (RectTransform* f = _fill.get()) track = f->parent() ? ComponentAs<RectTransform>(f->parent()) : nullptr;
    if (!track) track = RectTransform::Of(gameObject());
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    if (!track || !canvas) return;
    const Matrix2D toScreen = canvas->ViewMatrix() * track->localToWorld();
    const Vector2 local = toScreen.Inverse().Apply(data.position);
    const UiRect r = track->rect();
    const bool vertical = _direction == Direction::BottomToTop || _direction == Direction::TopToBottom;
    // With a track 200 wide and a centred pivot, xMin is -100, so a local x of -40 gives 60 / 200
    // = 0.3, which a reversed direction turns into 0.7. The floor on the size avoids dividing by
    // zero.
    float t = vertical ? (local.y - r.yMin()) / std::max(r.height, 0.001f) : (local.x - r.xMin()) / std::max(r.width, 0.001f);
    if (_direction == Direction::RightToLeft || _direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) UpdateFromPointer(data);
}

// Without the threshold, the handle follows small movements at once.
void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) UpdateFromPointer(data);
}

}  // namespace engine::ui
