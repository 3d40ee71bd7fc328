#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::anim {

/// Plays an AnimatorController on its object's transform: named bool parameters choose the state, each
/// state's clip moves the object around where it rests (e.g. a monster's knock-back when "KnockBack" is
/// set). Parameters are read in Update: a value set during a frame takes effect in the next Update.
class Animator : public Component {
public:
    Animator() = default;
    /// From assets/anim/<controllerId>.json.
    explicit Animator(std::string_view controllerId);
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return _controller.get(); }

    /// Unknown names are logged (once each) and ignored.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    /// Enters a state now.
    void Play(std::string_view state);
    /// Back to its first state with the parameters' defaults (for an instance taken again from a pool).
    void Rebind() { SetController(_controller); }
    const std::string& currentState() const;
    /// Share of the current clip played (grows past 1 for a clip that has ended).
    float normalizedTime() const;

    float speed = 1.0f;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Enter(int state);
    void Pose();
    void Restore();

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<bool> _values;
    std::vector<std::string> _warned;
    int _state = -1;
    float _time = 0.0f;
    Vector3 _restPosition{};
    float _restRotation = 0.0f;
    Vector3 _restScale = Vector3::one();
    bool _hasRest = false;
    bool _moved = false;  // the transform holds a clip's pose, not the rest pose
};

}  // namespace engine::anim
