/*
 * Looks up the parts of a skeleton by name and works out where a picture's corners lie relative to
 * its bone. The bone and slot searches are linear and return the stored index, which the pointer
 * versions then use as a position in the vector, so the two must agree. The pointers handed out
 * refer to elements of the skeleton's own containers and last no longer than it does.
 */
#include "engine/anim/SkeletonData.h"

#include "engine/core/Mathf.h"
#include "engine/core/Matrix2D.h"

namespace engine::anim {

// Needs position, rotation, size and scale set first. With x 10, y 0, no rotation, scale 1 and
// size 40 by 20, the corners are (-10,-10), (30,-10), (30,10) and (-10,10).
void RegionAttachment::ComputeCorners() {
    local = Matrix2D::TRS({x, y}, rotation, {scaleX, scaleY});
    const float hw = width * 0.5f, hh = height * 0.5f;
    corners = {local.Apply({-hw, -hh}), local.Apply({hw, -hh}), local.Apply({hw, hh}), local.Apply({-hw, hh})};
}

const BoneData* SkeletonData::FindBone(std::string_view boneName) const {
    const int i = FindBoneIndex(boneName);
    return i < 0 ? nullptr : &bones[static_cast<std::size_t>(i)];
}

int SkeletonData::FindBoneIndex(std::string_view boneName) const {
    for (const BoneData& b : bones)
        if (b.name == boneName) return b.index;
    return -1;
}

const SlotData* SkeletonData::FindSlot(std::string_view slotName) const {
    const int i = FindSlotIndex(slotName);
    return i < 0 ? nullptr : &slots[static_cast<std::size_t>(i)];
}

int SkeletonData::FindSlotIndex(std::string_view slotName) const {
    for (const SlotData& s : slots)
        if (s.name == slotName) return s.index;
    return -1;
}

const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const Animation& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

const RegionAttachment* SkeletonData::FindAttachment(int slotIndex, std::string_view attachmentName,
                                                     std::string_view skin) const {
    if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= slots.size() || attachmentName.empty())
        return nullptr;
    auto look = [&](std::string_view skinName) -> const RegionAttachment* {
        auto it = skins.find(skinName);
        // A skin may hold fewer slot lists than the skeleton has slots, so its own size is checked
        // too.
        if (it == skins.end() || static_cast<std::size_t>(slotIndex) >= it->second.size()) return nullptr;
        for (const RegionAttachment& a : it->second[static_cast<std::size_t>(slotIndex)])
            if (a.name == attachmentName) return &a;
        return nullptr;
    };
    if (const RegionAttachment* a = look(skin)) return a;
    return skin == "default" ? nullptr : look("default");
}

}  // namespace engine::anim
