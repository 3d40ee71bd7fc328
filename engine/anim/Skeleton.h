#pragma once

#include "engine/anim/Bone.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/Slot.h"
#include "engine/core/Color.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::anim {

/// A posable instance of SkeletonData: bones, slots in draw order, a skin and a colour that tints it all.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& data() const { return *_data; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return _data; }
    std::vector<Bone>& bones() { return _bones; }
    const std::vector<Bone>& bones() const { return _bones; }
    std::vector<Slot>& slots() { return _slots; }
    const std::vector<Slot>& slots() const { return _slots; }

    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);
    int FindSlotIndex(std::string_view name) const { return _data->FindSlotIndex(name); }

    /// Multiplies every slot's colour.
    Color color;
    /// The skeleton's own offset and scale inside its object (negative scale flips).
    float x = 0.0f, y = 0.0f, scaleX = 1.0f, scaleY = 1.0f;

    /// Bones and slots back to the setup pose (attachments and colours included).
    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    /// An attachment of this skeleton's skin for a slot; null when there is none by that name.
    const RegionAttachment* GetAttachment(int slotIndex, std::string_view attachmentName) const;
    /// Shows `attachmentName` in the slot (empty: none). False, changing nothing, when either is unknown.
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);
    /// Switches skin; attachments missing from it come from "default". False when the skin is unknown.
    bool SetSkin(std::string_view skinName);
    const std::string& skin() const { return _skin; }

    /// Recomputes every bone's placement from the local poses (parents come first).
    void UpdateWorldTransform();

private:
    std::shared_ptr<const SkeletonData> _data;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    std::string _skin = "default";
};

}  // namespace engine::anim
