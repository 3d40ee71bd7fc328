#pragma once

#include "engine/anim/Animation.h"
#include "engine/anim/BoneData.h"
#include "engine/anim/RegionAttachment.h"
#include "engine/anim/SlotData.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::anim {

/// A skeleton as authored (assets/skeletons/<name>.json): bones, slots, skins of region attachments and
/// animations. Immutable once loaded; shared by every Skeleton made from it.
class SkeletonData {
public:
    /// Attachments of one skin, per slot index.
    using Skin = std::vector<std::vector<RegionAttachment>>;

    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::map<std::string, Skin, std::less<>> skins;  ///< always has "default"
    std::vector<Animation> animations;

    const BoneData* FindBone(std::string_view boneName) const;
    int FindBoneIndex(std::string_view boneName) const;
    const SlotData* FindSlot(std::string_view slotName) const;
    int FindSlotIndex(std::string_view slotName) const;
    const Animation* FindAnimation(std::string_view animationName) const;
    /// An attachment of a slot in `skin` (falling back to "default"); null when there is none.
    const RegionAttachment* FindAttachment(int slotIndex, std::string_view attachmentName,
                                           std::string_view skin = "default") const;

    /// Parses and checks a skeleton file's text. On a fault: null, and `error` names the file and member.
    static std::shared_ptr<const SkeletonData> Parse(std::string_view text, std::string_view fileName,
                                                     std::string* error = nullptr);
    static std::shared_ptr<const SkeletonData> LoadFile(const std::filesystem::path& file,
                                                        std::string* error = nullptr);
    /// By name from the asset folder's skeletons/, loaded once; a fault is logged as an error and gives null.
    static std::shared_ptr<const SkeletonData> Find(std::string_view skeletonName);
    static void ClearCache();
};

}  // namespace engine::anim
