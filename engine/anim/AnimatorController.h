#pragma once

#include "engine/anim/Animation.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::anim {

/// A small state machine of clips driven by named bool parameters (assets/anim/<id>.json). Each state
/// plays a clip that moves its object's transform as offsets from where the object rests; transitions
/// fire on parameter values and, optionally, once the clip has played a share of its length.
struct AnimatorController {
    /// The transform channels a clip can move: x, y and rotation are added to the rest pose, the scales
    /// multiply it.
    enum Channel { X, Y, Rotation, ScaleX, ScaleY, kChannelCount };

    struct Clip {
        std::string name;
        float duration = 0.0f;
        bool loop = false;
        std::array<std::vector<Animation::FloatKey>, kChannelCount> curves;
    };
    struct Condition {
        int parameter = 0;
        bool value = true;
    };
    struct Assignment {
        int parameter = 0;
        bool value = false;
    };
    struct State {
        std::string name;
        int clip = -1;
        std::vector<Assignment> onEnter;  ///< parameters set when the state is entered (e.g. consume a flag)
    };
    struct Transition {
        int from = -1;  ///< -1: from any state
        int to = 0;
        std::vector<Condition> conditions;
        float exitTime = -1.0f;  ///< share of the clip played before it may fire; negative: any time
    };

    std::string name;
    std::vector<std::string> parameters;
    std::vector<bool> defaults;
    std::vector<Clip> clips;
    std::vector<State> states;  ///< the first is where it starts
    std::vector<Transition> transitions;

    int FindParameter(std::string_view parameter) const;
    int FindState(std::string_view state) const;

    static std::shared_ptr<const AnimatorController> Parse(std::string_view text, std::string_view fileName,
                                                           std::string* error = nullptr);
    static std::shared_ptr<const AnimatorController> LoadFile(const std::filesystem::path& file,
                                                              std::string* error = nullptr);
    /// By id from the asset folder's anim/, loaded once; a fault is logged as an error and gives null.
    static std::shared_ptr<const AnimatorController> Find(std::string_view id);
    static void ClearCache();
};

}  // namespace engine::anim
