#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::anim {

/// Named float properties of a renderer's look, set by game code ("_FillPhase": 0 normal, 1 all white).
class Material final {
public:
    void SetFloat(std::string_view name, float value);
    /// 0 when never set.
    float GetFloat(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

private:
    std::vector<std::pair<std::string, float>> _floats;
};

}  // namespace engine::anim
