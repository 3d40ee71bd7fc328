#pragma once

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine::anim {

/// The skeletal-animation component: a Skeleton posed by an AnimationState every frame.
/// Time moves in Update (listeners fire there). The pose is worked out when someone looks at it (the
/// renderer, a bone's position), so a headless run that draws nothing poses nothing; a change made later
/// in the frame (an animation set from a routine, the setup pose) is seen by the next look.
class SkeletonAnimation : public Component {
public:
    SkeletonAnimation() = default;
    /// Loads assets/skeletons/<skeletonName>.json; a starting animation plays from Awake.
    explicit SkeletonAnimation(std::string_view skeletonName, std::string startingAnimation = {},
                               bool startingLoop = true);

    /// Replaces the skeleton. A name that does not load leaves an empty skeleton (logged), never null.
    void Initialize(std::string_view skeletonName);
    void Initialize(std::shared_ptr<const SkeletonData> data);

    /// Posed for the current animation time.
    Skeleton& skeleton() {
        EnsurePosed();
        return *_skeleton;
    }
    anim::AnimationState& state() { return *_state; }
    bool valid() const { return _valid; }

    /// Scales this component's animation time (on top of the state's and the entry's).
    float timeScale = 1.0f;

    /// The skeleton's colour, for colour tweens.
    Color color() const { return _skeleton->color; }
    void SetColor(Color c) { _skeleton->color = c; }

    /// A bone's position in the world (e.g. where a boss's fire leaves its mouth).
    Vector3 BoneWorldPosition(const Bone& bone) const;
    /// Bone placement composed with this object's transform.
    Matrix2D BoneToWorld(const Bone& bone) const;

    /// Poses the skeleton now for the current animation time.
    void Refresh();
    /// Back to how it was made (for an instance taken again from a pool): a fresh skeleton in its setup
    /// pose and colours, no track but the starting animation from its start.
    void Restart();

    void Awake() override;
    void Update() override;

private:
    void EnsurePosed() const;

    std::unique_ptr<Skeleton> _skeleton;
    mutable bool _posed = false;
    std::unique_ptr<anim::AnimationState> _state;
    std::string _startingAnimation;
    bool _startingLoop = true;
    bool _valid = false;
};

}  // namespace engine::anim
