/*
 * Builds a live skeleton from shared setup data, poses it and works out where each bone lies.
 * Bones and slots are created in data order, so an index found in the data also picks the live
 * object. Changes to a bone's local pose show in its world matrix only after UpdateWorldTransform,
 * which the constructor runs once for the setup pose.
 */
#include "engine/anim/Skeleton.h"

#include "engine/core/Mathf.h"

#include <cmath>

namespace engine::anim {

void Bone::SetToSetupPose() {
    x = _data->x;
    y = _data->y;
    rotation = _data->rotation;
    scaleX = _data->scaleX;
    scaleY = _data->scaleY;
}

// The angle of the bone's transformed x axis, between -180 and 180 degrees, so full turns are not
// kept.
float Bone::WorldRotation() const { return std::atan2(_world.b, _world.a) * Mathf::Rad2Deg; }

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
    _bones.reserve(_data->bones.size());  // bones point at their parents: never reallocate
    for (const BoneData& b : _data->bones)
        _bones.emplace_back(b, b.parent >= 0 ? &_bones[static_cast<std::size_t>(b.parent)] : nullptr);
    _slots.reserve(_data->slots.size());
    for (const SlotData& s : _data->slots) _slots.emplace_back(s, _bones[static_cast<std::size_t>(s.bone)]);
    SetSlotsToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    const int i = _data->FindBoneIndex(name);
    return i < 0 ? nullptr : &_bones[static_cast<std::size_t>(i)];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    const int i = _data->FindSlotIndex(name);
    return i < 0 ? nullptr : &_slots[static_cast<std::size_t>(i)];
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : _bones) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& s : _slots) {
        s.color = s._data->color;
        // Looked up through the current skin, so the same setup name can give another picture
        // after SetSkin.
        s._attachment = GetAttachment(s._data->index, s._data->attachment);
    }
}

const RegionAttachment* Skeleton::GetAttachment(int slotIndex, std::string_view attachmentName) const {
    return _data->FindAttachment(slotIndex, attachmentName, _skin);
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    Slot* slot = FindSlot(slotName);
    if (!slot) return false;
    if (attachmentName.empty()) {
        slot->SetAttachment(nullptr);
        return true;
    }
    // Looked up before the slot is touched, so an unknown name leaves the current attachment
    // showing.
    const RegionAttachment* a = GetAttachment(slot->_data->index, attachmentName);
    if (!a) return false;
    slot->SetAttachment(a);
    return true;
}

bool Skeleton::SetSkin(std::string_view skinName) {
    if (_data->skins.find(skinName) == _data->skins.end()) return false;
    // Slots keep what they show now; SetSlotsToSetupPose or SetAttachment must follow for them to
    // pick from the new skin.
    _skin = std::string(skinName);
    return true;
}

void Skeleton::UpdateWorldTransform() {
    const Matrix2D root = Matrix2D::TRS({x, y}, 0.0f, {scaleX, scaleY});
    for (Bone& b : _bones) {
        const Matrix2D local = Matrix2D::TRS({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
        // The parent's matrix must already be fresh, hence parents first. The skeleton's own
        // offset and scale enter through bones without a parent: with offset 2 and scale 2, such a
        // bone at x 1 lands at 4.
        b._world = (b._parent ? b._parent->_world : root) * local;
    }
}

}  // namespace engine::anim
