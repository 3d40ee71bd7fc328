/*
 * Runs a controller's state machine and writes the current state's clip onto the object's
 * transform. Each Update advances the clip time, takes at most one transition and then poses.
 * Poses are built from the rest transform stored in Awake, not from the last frame's result, so
 * offsets do not pile up. The controller is shared and constant; parameter values, state and time
 * belong to each animator.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine::anim {
namespace {

const std::string kNoState;

// Finds the first key at or after t and blends from the one before it, whose curve decides how.
// Between values 0 and 10, a quarter of the way gives 2.5 when linear, about 1.56 when smooth and
// 0 when stepped. Outside the keys the nearest end value holds, which also guarantees that the
// scan stops.
float Sample(const std::vector<Animation::FloatKey>& keys, float t, float fallback) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    std::size_t i = 1;
    while (keys[i].time < t) ++i;
    const auto& a = keys[i - 1];
    const auto& b = keys[i];
    const float span = b.time - a.time;
    float p = span > 0.0f ? (t - a.time) / span : 1.0f;
    if (a.curve == CurveType::Stepped) p = 0.0f;
    else if (a.curve == CurveType::Smooth) p = p * p * (3.0f - 2.0f * p);
    return a.value + (b.value - a.value) * p;
}

}  // namespace

Animator::Animator(std::string_view controllerId) : Animator(AnimatorController::Find(controllerId)) {}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    // Reset before Enter, which writes the first state's onEnter values over these defaults.
    _values = _controller ? _controller->defaults : std::vector<bool>{};
    _state = -1;
    _time = 0.0f;
    // Before Awake there is no rest pose to work from, so entering the first state is left to
    // Awake.
    if (_controller && !_controller->states.empty() && _hasRest) Enter(0);
}

void Animator::Awake() {
    _restPosition = transform().localPosition();
    _restRotation = transform().localRotation();
    _restScale = transform().localScale();
    _hasRest = true;
    if (_controller && _state < 0 && !_controller->states.empty()) Enter(0);
}

void Animator::SetBool(std::string_view name, bool value) {
    const int i = _controller ? _controller->FindParameter(name) : -1;
    if (i < 0) {
        if (std::find(_warned.begin(), _warned.end(), name) == _warned.end()) {
            _warned.emplace_back(name);
            Log::Warning(fmt::format("Animator on '{}' has no parameter '{}'", gameObject().name(), name));
        }
        return;
    }
    _values[static_cast<std::size_t>(i)] = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = _controller ? _controller->FindParameter(name) : -1;
    return i >= 0 && _values[static_cast<std::size_t>(i)];
}

void Animator::Play(std::string_view state) {
    const int i = _controller ? _controller->FindState(state) : -1;
    if (i < 0) {
        Log::Warning(fmt::format("Animator on '{}' has no state '{}'", gameObject().name(), state));
        return;
    }
    Enter(i);
    Pose();
}

const std::string& Animator::currentState() const {
    return _state >= 0 ? _controller->states[static_cast<std::size_t>(_state)].name : kNoState;
}

float Animator::normalizedTime() const {
    if (_state < 0) return 0.0f;
    const auto& clip = _controller->clips[static_cast<std::size_t>(_controller->states[static_cast<std::size_t>(_state)].clip)];
    // A clip of 2 s at time 5 gives 2.5, looping or not. One without length counts as fully
    // played, so an exitTime of up to 1 is met at once.
    return clip.duration > 0.0f ? _time / clip.duration : 1.0f;
}

void Animator::Enter(int state) {
    _state = state;
    _time = 0.0f;
    for (const auto& a : _controller->states[static_cast<std::size_t>(state)].onEnter)
        _values[static_cast<std::size_t>(a.parameter)] = a.value;
}

void Animator::Update() {
    if (!_controller || _state < 0) return;
    _time += Time::deltaTime * std::max(0.0f, speed);
    const float played = normalizedTime();
    // The first match in list order wins. A transition from any state may lead back to the current
    // one and restarts its clip each frame while its conditions hold, unless onEnter clears the
    // flag.
    for (const auto& t : _controller->transitions) {
        if (t.from >= 0 && t.from != _state) continue;
        if (t.exitTime >= 0.0f && played < t.exitTime) continue;
        const bool met = std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) {
            return _values[static_cast<std::size_t>(c.parameter)] == c.value;
        });
        if (!met) continue;
        Enter(t.to);
        break;  // one transition per frame
    }
    Pose();
}

void Animator::Pose() {
    const auto& clip =
        _controller->clips[static_cast<std::size_t>(_controller->states[static_cast<std::size_t>(_state)].clip)];
    bool any = false;
    for (const auto& c : clip.curves) any = any || !c.empty();
    // Restored once on arriving from a moving state; after that _moved is false and the transform
    // is not written.
    if (!any) {
        if (_moved) Restore();  // a still state: leave the transform to others
        return;
    }
    float t = _time;
    if (clip.duration > 0.0f) t = clip.loop ? std::fmod(_time, clip.duration) : std::min(_time, clip.duration);
    using C = AnimatorController;
    const auto& k = clip.curves;
    // A channel without keys falls back to 0 where it is added and to 1 where it multiplies, which
    // leaves the rest value. With a rest x of 3, a sample of 0.5 gives 3.5; with a rest scale of
    // 2, a sample of 1.5 gives 3.
    transform().SetLocalPosition({_restPosition.x + Sample(k[C::X], t, 0.0f), _restPosition.y + Sample(k[C::Y], t, 0.0f),
                                  _restPosition.z});
    transform().SetLocalRotation(_restRotation + Sample(k[C::Rotation], t, 0.0f));
    transform().SetLocalScale({_restScale.x * Sample(k[C::ScaleX], t, 1.0f), _restScale.y * Sample(k[C::ScaleY], t, 1.0f),
                               _restScale.z});
    _moved = true;
}

void Animator::Restore() {
    transform().SetLocalPosition(_restPosition);
    transform().SetLocalRotation(_restRotation);
    transform().SetLocalScale(_restScale);
    _moved = false;
}

void Animator::OnDisable() {
    // A disabled object would otherwise stay frozen in the middle of its clip.
    if (_moved) Restore();
}

}  // namespace engine::anim
