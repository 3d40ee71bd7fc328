#pragma once

#include "engine/anim/TweenCore.h"
#include "engine/core/Vector3.h"

#include <functional>
#include <vector>

namespace engine::anim::detail {

/// A punch: out to start + punch, then a dying swing back and forth that settles on the start value.
/// `vibrato` swings per second (at least one out and one back); `elasticity` 0..1 is how far each swing
/// goes past the start (0: never below it).
class PunchTween final : public TweenCore {
public:
    PunchTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch, int vibrato,
               float elasticity);

protected:
    void Startup() override;
    void Apply(float fraction, int loop) override;

private:
    std::function<Vector3()> _getter;
    std::function<void(Vector3)> _setter;
    Vector3 _punch;
    int _vibrato;
    float _elasticity;
    Vector3 _start{};
    std::vector<Vector3> _legs;  // offset from the start at the end of each leg; the last is zero
};

}  // namespace engine::anim::detail
