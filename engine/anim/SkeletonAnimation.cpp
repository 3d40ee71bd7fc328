/*
 * Keeps animation time apart from posing: Update advances the state and clears _posed, and the
 * next look at a bone goes through EnsurePosed to Refresh, which applies the state and then
 * recomputes the bones' placements. Initialize creates _skeleton and _state together from the same
 * data and has to run before either is used; Awake does it with a placeholder if nothing has yet.
 * _valid tells real data from that placeholder.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine::anim {
namespace {

// What a skeleton that failed to load becomes: one bone, nothing drawn, every call still safe.
std::shared_ptr<const SkeletonData> EmptyData(std::string_view name) {
    auto data = std::make_shared<SkeletonData>();
    data->name = std::string(name);
    BoneData root;
    root.name = "root";
    data->bones.push_back(root);
    data->skins.emplace("default", SkeletonData::Skin{});
    return data;
}

}  // namespace

SkeletonAnimation::SkeletonAnimation(std::string_view skeletonName, std::string startingAnimation, bool startingLoop)
    : _startingAnimation(std::move(startingAnimation)), _startingLoop(startingLoop) {
    Initialize(skeletonName);
}

void SkeletonAnimation::Initialize(std::string_view skeletonName) {
    auto data = SkeletonData::Find(skeletonName);
    const bool loaded = data != nullptr;
    Initialize(loaded ? std::move(data) : EmptyData(skeletonName));
    // Set after the call, because the overload gets a non-null pointer even for the placeholder
    // and sets _valid to true.
    _valid = loaded;
}

void SkeletonAnimation::Initialize(std::shared_ptr<const SkeletonData> data) {
    _valid = data != nullptr;
    if (!data) data = EmptyData("none");
    _skeleton = std::make_unique<Skeleton>(data);
    _state = std::make_unique<anim::AnimationState>(data);
}

void SkeletonAnimation::Awake() {
    if (!_skeleton) Initialize(std::shared_ptr<const SkeletonData>());
    // An animation already playing on track 0 before Awake is kept.
    if (!_startingAnimation.empty() && !_state->GetCurrent(0)) {
        _state->SetAnimation(0, _startingAnimation, _startingLoop);
        Refresh();
    }
}

void SkeletonAnimation::Restart() {
    // Initialize would mark a reused placeholder as valid, so the earlier answer is saved and put
    // back.
    const bool valid = _valid;
    Initialize(_skeleton ? _skeleton->dataPtr() : std::shared_ptr<const SkeletonData>());
    _valid = valid;
    _posed = false;
    if (!_startingAnimation.empty()) {
        _state->SetAnimation(0, _startingAnimation, _startingLoop);
        Refresh();
    }
}

void SkeletonAnimation::Refresh() {
    _state->Apply(*_skeleton);
    _skeleton->UpdateWorldTransform();
    _posed = true;
}

void SkeletonAnimation::EnsurePosed() const {
    if (!_posed || _state->NeedsApply()) const_cast<SkeletonAnimation*>(this)->Refresh();
}

void SkeletonAnimation::Update() {
    // A negative timeScale counts as 0: at -0.5 the state advances by no time.
    _state->Update(Time::deltaTime * std::max(0.0f, timeScale));
    _posed = false;
}

Matrix2D SkeletonAnimation::BoneToWorld(const Bone& bone) const {
    EnsurePosed();
    return transform().localToWorld() * bone.world();
}

Vector3 SkeletonAnimation::BoneWorldPosition(const Bone& bone) const {
    EnsurePosed();
    const Vector3 p = transform().TransformPoint(Vector3(bone.WorldX(), bone.WorldY(), 0.0f));
    return p;
}

}  // namespace engine::anim
