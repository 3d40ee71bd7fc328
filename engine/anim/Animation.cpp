/*
 * Poses a skeleton from keyed timelines at a given time. Apply asks Locate for the current key and
 * the progress toward the next, bends that progress with Shape, and writes the blend straight into
 * the skeleton's bones and slots. A property whose first key still lies ahead is left as it was,
 * so a value from an earlier pose stays. ResetKeyedSlots puts keyed slots back to their setup
 * state and does not touch the bones.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/Skeleton.h"

#include <algorithm>

namespace engine::anim {
namespace {

// Stepped holds the key's value until the next key. Smooth eases at both ends: p = 0.25 gives
// 0.0625 * 2.5 = 0.156.
float Shape(CurveType curve, float p) {
    switch (curve) {
        case CurveType::Linear: return p;
        case CurveType::Stepped: return 0.0f;
        case CurveType::Smooth: return p * p * (3.0f - 2.0f * p);
    }
    return p;
}

// The key at or before `time` and the progress toward the next one; false before the first key.
template <class Key>
bool Locate(const std::vector<Key>& keys, float time, std::size_t& index, float& progress) {
    if (keys.empty() || time < keys.front().time) return false;
    // Keys must be sorted by time. Keys at 0, 0.5 and 1 with time 0.75 give index 1 and progress
    // 0.5. The check above keeps the subtraction from going below 0, and of keys with equal times
    // the last one wins.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    index = static_cast<std::size_t>(it - keys.begin()) - 1;
    progress = 0.0f;
    // From the last key on, progress stays 0, so its value is held.
    if (index + 1 < keys.size()) {
        const float span = keys[index + 1].time - keys[index].time;
        if (span > 0.0f) progress = (time - keys[index].time) / span;
    }
    return true;
}

}  // namespace

void Animation::Apply(Skeleton& skeleton, float time) const {
    auto& bonesOut = skeleton.bones();
    for (const BoneTimeline& t : bones) {
        Bone& bone = bonesOut[static_cast<std::size_t>(t.bone)];
        const BoneData& setup = bone.data();
        std::size_t i;
        float p;
        if (Locate(t.rotate, time, i, p)) {
            const FloatKey& a = t.rotate[i];
            const float next = i + 1 < t.rotate.size() ? t.rotate[i + 1].value : a.value;
            // Key values are offsets from the setup pose. Angles blend as plain numbers, not the
            // shortest way round: halfway from 350 to 10 is 180.
            bone.rotation = setup.rotation + a.value + (next - a.value) * Shape(a.curve, p);
        }
        if (Locate(t.translate, time, i, p)) {
            const PairKey& a = t.translate[i];
            const PairKey& b = i + 1 < t.translate.size() ? t.translate[i + 1] : a;
            const float s = Shape(a.curve, p);
            bone.x = setup.x + a.x + (b.x - a.x) * s;
            bone.y = setup.y + a.y + (b.y - a.y) * s;
        }
        if (Locate(t.scale, time, i, p)) {
            const PairKey& a = t.scale[i];
            const PairKey& b = i + 1 < t.scale.size() ? t.scale[i + 1] : a;
            const float s = Shape(a.curve, p);
            // Scale multiplies instead of adding: setup 0.8 with linear keys 1 and 2 gives 1.2
            // halfway.
            bone.scaleX = setup.scaleX * (a.x + (b.x - a.x) * s);
            bone.scaleY = setup.scaleY * (a.y + (b.y - a.y) * s);
        }
    }
    auto& slotsOut = skeleton.slots();
    for (const SlotTimeline& t : slots) {
        Slot& slot = slotsOut[static_cast<std::size_t>(t.slot)];
        std::size_t i;
        float p;
        if (Locate(t.attachment, time, i, p)) {
            // Attachments switch at the key without blending, and an empty name clears the slot.
            const AttachmentKey& k = t.attachment[i];
            // A skin may hold its own attachment by that name.
            slot.SetAttachment(k.name.empty() ? nullptr
                               : skeleton.skin() == "default" ? k.attachment
                                                              : skeleton.GetAttachment(t.slot, k.name));
        }
        if (Locate(t.color, time, i, p)) {
            const ColorKey& a = t.color[i];
            const Color& b = i + 1 < t.color.size() ? t.color[i + 1].color : a.color;
            const float s = Shape(a.curve, p);
            // Unlike the bone values, a keyed colour replaces the setup colour.
            slot.color = {a.color.r + (b.r - a.color.r) * s, a.color.g + (b.g - a.color.g) * s,
                          a.color.b + (b.b - a.color.b) * s, a.color.a + (b.a - a.color.a) * s};
        }
    }
}

void Animation::ResetKeyedSlots(Skeleton& skeleton) const {
    auto& slotsOut = skeleton.slots();
    for (const SlotTimeline& t : slots) {
        Slot& slot = slotsOut[static_cast<std::size_t>(t.slot)];
        // An attachment or colour without keys is left alone, since this animation's Apply does
        // not change it.
        if (!t.attachment.empty()) slot.SetAttachment(skeleton.GetAttachment(t.slot, slot.data().attachment));
        if (!t.color.empty()) slot.color = slot.data().color;
    }
}

}  // namespace engine::anim
