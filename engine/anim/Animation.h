#pragma once

#include "engine/core/Color.h"

#include <string>
#include <vector>

namespace engine::anim {

class Skeleton;
struct RegionAttachment;

/// How a key moves to the next one.
enum class CurveType { Linear, Stepped, Smooth };

/// A named animation: key frames for bones (rotate, translate, scale — offsets from the setup pose) and
/// slots (attachment, colour), and timed events. Its duration is its last key time.
class Animation {
public:
    struct FloatKey {
        float time = 0.0f;
        float value = 0.0f;
        CurveType curve = CurveType::Linear;
    };
    struct PairKey {
        float time = 0.0f;
        float x = 0.0f, y = 0.0f;
        CurveType curve = CurveType::Linear;
    };
    struct ColorKey {
        float time = 0.0f;
        Color color;
        CurveType curve = CurveType::Linear;
    };
    struct AttachmentKey {
        float time = 0.0f;
        std::string name;                                 ///< empty: none
        const RegionAttachment* attachment = nullptr;  ///< resolved in the default skin
    };
    struct BoneTimeline {
        int bone = 0;
        std::vector<FloatKey> rotate;
        std::vector<PairKey> translate;
        std::vector<PairKey> scale;
    };
    struct SlotTimeline {
        int slot = 0;
        std::vector<AttachmentKey> attachment;
        std::vector<ColorKey> color;
    };
    struct Event {
        float time = 0.0f;
        std::string name;
        int intValue = 0;
        float floatValue = 0.0f;
        std::string stringValue;
    };

    std::string name;
    float duration = 0.0f;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<Event> events;  ///< in time order

    /// Poses the skeleton at `time` seconds (already wrapped into [0, duration]). Bones not keyed keep
    /// what they have; keyed bones are set from their setup values plus the keys.
    void Apply(Skeleton& skeleton, float time) const;
    /// Puts the slots this animation keys back to their setup attachment / colour.
    void ResetKeyedSlots(Skeleton& skeleton) const;
};

}  // namespace engine::anim
