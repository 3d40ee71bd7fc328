#pragma once

#include "engine/anim/RegionAttachment.h"
#include "engine/anim/SlotData.h"
#include "engine/core/Color.h"

#include <string>

namespace engine::anim {

class Bone;

/// A slot of a live skeleton: the attachment it shows now (or none) and its colour.
class Slot {
public:
    Slot(const SlotData& data, Bone& bone) : _data(&data), _bone(&bone) {}

    const SlotData& data() const { return *_data; }
    const std::string& name() const { return _data->name; }
    Bone& bone() const { return *_bone; }

    Color color;
    const RegionAttachment* attachment() const { return _attachment; }
    /// null clears the slot (nothing drawn).
    void SetAttachment(const RegionAttachment* attachment) { _attachment = attachment; }

private:
    friend class Skeleton;
    const SlotData* _data;
    Bone* _bone;
    const RegionAttachment* _attachment = nullptr;
};

}  // namespace engine::anim
