#pragma once

#include "engine/anim/BoneData.h"
#include "engine/core/Matrix2D.h"
#include "engine/core/Vector2.h"

#include <string>

namespace engine::anim {

/// A bone of a live skeleton: its current local pose and, after UpdateWorldTransform, its placement in
/// the skeleton's space (the space of the object that carries the skeleton).
class Bone {
public:
    explicit Bone(const BoneData& data, Bone* parent) : _data(&data), _parent(parent) { SetToSetupPose(); }

    const BoneData& data() const { return *_data; }
    const std::string& name() const { return _data->name; }
    Bone* parent() const { return _parent; }

    float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;

    void SetToSetupPose();
    const Matrix2D& world() const { return _world; }
    float WorldX() const { return _world.tx; }
    float WorldY() const { return _world.ty; }
    Vector2 WorldPosition() const { return {_world.tx, _world.ty}; }
    /// Degrees counter-clockwise in the skeleton's space.
    float WorldRotation() const;
    Vector2 LocalToWorld(Vector2 local) const { return _world.Apply(local); }

private:
    friend class Skeleton;
    const BoneData* _data;
    Bone* _parent;
    Matrix2D _world;
};

}  // namespace engine::anim
