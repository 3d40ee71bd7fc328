/*
 * Moves a content rectangle behind a viewport in response to drags, the wheel, inertia and direct
 * positioning. Handlers and LateUpdate work out a wanted anchored position, CalculateOffset says
 * how far it leaves a gap at an edge, and SetContentPosition applies it and tells the listeners.
 * Bounds are measured afresh in the viewport's local space, so a resized content or view is picked
 * up without notice. LateUpdate measures velocity during a drag and spends it afterwards, so the
 * dragging flag decides which of the two happens in a frame.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollPicture.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// Eases a pull past the end so that it approaches viewSize but never reaches it, keeping its sign.
// A pull of 100 in a view of 500 gives (1 - 1/1.11) * 500, about 49.5.
float RubberDelta(float overStretching, float viewSize) {
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring step: velocity is read and written back, so the caller must keep it
// between frames. dt must be above zero because of the division below.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // The step would pass the target, so it lands there exactly; out then equals target, which
    // makes the velocity zero.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}

}  // namespace

ScrollRect::ScrollRect() : _picture(std::make_unique<ScrollPicture>()) {}

// Defined here, where ScrollPicture is a complete type, because the header only declares it and
// the unique_ptr has to delete it.
ScrollRect::~ScrollRect() = default;

void ScrollRect::SetPictureWhileScrolling(bool on) {
    if (!on) _picture.reset();
    else if (!_picture) _picture = std::make_unique<ScrollPicture>();
}

void ScrollRect::OnDisable() {
    if (_picture) _picture->Drop();
}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = _viewport.get()) return v;
    return RectTransform::Of(gameObject());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* v = viewport();
    if (!v) return {};
    UiRect r = v->rect();
    return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = _content.get();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    // Inverted extremes, so the first corner replaces both. All four corners are needed because a
    // rotated content has no fixed lowest or highest one.
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const Vector3& w : corners) {
        Vector3 l = v->InverseTransformPoint(w);
        b.min = {std::min(b.min.x, l.x), std::min(b.min.y, l.y)};
        b.max = {std::max(b.max.x, l.x), std::max(b.max.y, l.y)};
    }
    // A content smaller than the view rests at the side its pivot names.
    const Bounds view = ViewBounds();
    const Vector2 pivot = c->pivot();
    const Vector2 size = b.max - b.min, viewSize = view.max - view.min;
    if (size.x < viewSize.x) {
        const float excess = viewSize.x - size.x;
        b.min.x -= excess * pivot.x;
        b.max.x += excess * (1 - pivot.x);
    }
    // A content 300 high in a view of 500 with pivot y 1 has its lower bound extended by 200 and
    // its top kept, so it counts as exactly filling the view when the tops meet.
    if (size.y < viewSize.y) {
        const float excess = viewSize.y - size.y;
        b.min.y -= excess * pivot.y;
        b.max.y += excess * (1 - pivot.y);
    }
    return b;
}

// Returns the correction that closes the gap left after moving the content by delta, or zero on an
// axis that is switched off. With the view's top at 500 and the content's at 480, y is +20.
// ContentBounds is at least as large as the view, so closing one edge does not open the other.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted) return offset;
    const Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    content.min += delta;
    content.max += delta;
    if (_horizontal) {
        if (content.min.x > view.min.x) offset.x = view.min.x - content.min.x;
        else if (content.max.x < view.max.x) offset.x = view.max.x - content.max.x;
    }
    if (_vertical) {
        if (content.max.y < view.max.y) offset.y = view.max.y - content.max.y;
        else if (content.min.y > view.min.y) offset.y = view.min.y - content.min.y;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = _content.get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    // A switched-off axis keeps its present value, so callers may pass a full position without
    // checking the axes.
    if (!_horizontal) p.x = cur.x;
    if (!_vertical) p.y = cur.y;
    // Listeners hear only of real moves, and only after the new position is in place.
    if (p == cur) return;
    c->SetAnchoredPosition(p);
    onValueChanged.Invoke(normalizedPosition());
}

// Converts to the viewport's space, not the content's: the content moves during the drag and would
// shift the very frame the pointer is measured in.
Vector2 ScrollRect::PointerLocal(const PointerEventData& data) const {
    RectTransform* v = viewport();
    Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    if (!v || !canvas) return {};
    return (canvas->ViewMatrix() * v->localToWorld()).Inverse().Apply(data.position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { _velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!isActiveAndEnabled() || !_content) return;
    // From where the finger went down, so the content stays under it once the drag threshold is passed.
    PointerEventData atPress = data;
    atPress.position = data.pressPosition;
    _pointerStart = PointerLocal(atPress);
    _contentStart = _content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!_dragging || !_content) return;
    // Measured from the start of the drag rather than the last event, so rubber-band easing does
    // not build up from one event to the next.
    const Vector2 delta = PointerLocal(data) - _pointerStart;
    Vector2 position = _contentStart + delta;
    const Vector2 offset = CalculateOffset(position - _content->anchoredPosition());
    // First brings the position fully back to the edge; Elastic then gives part of the pull back.
    // An offset of -100 in a view of 500 leaves the content about 49.5 past the end.
    position += offset;
    if (_movementType == MovementType::Elastic) {
        const Bounds view = ViewBounds();
        const Vector2 size = view.max - view.min;
        if (offset.x != 0) position.x -= RubberDelta(offset.x, size.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, size.y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!isActiveAndEnabled() || !_content) return;
    Vector2 delta{0.0f, -data.scrollDelta.y};
    // A view that scrolls only sideways takes the vertical wheel for its x axis.
    if (_horizontal && !_vertical) delta = {data.scrollDelta.y, 0.0f};
    Vector2 position = _content->anchoredPosition() + delta * _scrollSensitivity;
    // The wheel never pulls past the ends.
    if (_movementType != MovementType::Unrestricted) position += CalculateOffset(position - _content->anchoredPosition());
    // Otherwise leftover inertia would carry on from the place the wheel chose.
    _velocity = {};
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = _content.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime;
    // Velocity is a distance divided by dt, so a frame without time must not get further.
    if (dt <= 0.0f) return;
    const Vector2 offset = CalculateOffset({});
    // A nonzero offset alone is enough to enter, so content left out of place by a resize is
    // brought back even at rest.
    if (!_dragging && (offset != Vector2{} || _velocity != Vector2{})) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis == 0 ? position.x : position.y;
            float& v = axis == 0 ? _velocity.x : _velocity.y;
            const float off = axis == 0 ? offset.x : offset.y;
            // Decided per axis: one can spring back while the other still coasts.
            if (_movementType == MovementType::Elastic && off != 0) {
                p = SmoothDamp(p, p + off, v, _elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (_inertia) {
                // The power of dt makes the decay independent of frame rate: at 0.135 and 1/60 s
                // the factor is about 0.967, and 60 such frames multiply to 0.135.
                v *= std::pow(_decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (_movementType == MovementType::Clamped) {
            const Vector2 o = CalculateOffset(position - c->anchoredPosition());
            position += o;
        }
        SetContentPosition(position);
    }
    if (_dragging && _inertia && _hasPrev) {
        const Vector2 now = c->anchoredPosition();
        const Vector2 fresh = (now - _prevPosition) / dt;
        // Blends over several frames so one jerky sample does not set the release speed; at 1/60 s
        // a new sample weighs about 0.17, and from 0.1 s on it replaces the old value.
        const float k = std::min(1.0f, dt * 10);
        _velocity = _velocity + (fresh - _velocity) * k;
    }
    // Recorded while not dragging too, so the first frame of a drag compares with the frame just
    // before it.
    _prevPosition = c->anchoredPosition();
    _hasPrev = true;
}

Vector2 ScrollRect::normalizedPosition() const {
    const Bounds view = ViewBounds(), content = ContentBounds();
    Vector2 out;
    const float rx = (content.max.x - content.min.x) - (view.max.x - view.min.x);
    const float ry = (content.max.y - content.min.y) - (view.max.y - view.min.y);
    // The hidden part before the view's edge over the whole hidden range: a view of 0..500 over
    // content of -300..700 gives 300 / 500 = 0.6. Content that fits gives 0, and a pull past an
    // end goes outside 0..1.
    out.x = rx > 0 ? (view.min.x - content.min.x) / rx : 0.0f;
    out.y = ry > 0 ? (view.min.y - content.min.y) / ry : 0.0f;
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    RectTransform* c = _content.get();
    if (!c) return;
    const Bounds view = ViewBounds(), content = ContentBounds();
    Vector2 position = c->anchoredPosition();
    const float rx = (content.max.x - content.min.x) - (view.max.x - view.min.x);
    const float ry = (content.max.y - content.min.y) - (view.max.y - view.min.y);
    // Shifts by the difference between the present and the wanted hidden part. In the same example
    // p.x = 1 moves the content by 300 - 500 = -200, which lines up the right edges. p is not
    // clamped.
    if (rx > 0) position.x += (view.min.x - content.min.x) - p.x * rx;
    if (ry > 0) position.y += (view.min.y - content.min.y) - p.y * ry;
    _velocity = {};
    SetContentPosition(position);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }

}  // namespace engine::ui
