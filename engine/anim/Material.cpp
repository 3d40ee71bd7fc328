/*
 * Keeps named floats in a flat list searched front to back; SetFloat overwrites a name already
 * present, so names stay unique and lookups can stop at the first match.
 */
#include "engine/anim/Material.h"

namespace engine::anim {

void Material::SetFloat(std::string_view name, float value) {
    for (auto& [key, v] : _floats)
        if (key == name) {
            v = value;
            return;
        }
    _floats.emplace_back(std::string(name), value);
}

float Material::GetFloat(std::string_view name) const {
    for (const auto& [key, v] : _floats)
        if (key == name) return v;
    return 0.0f;
}

bool Material::HasProperty(std::string_view name) const {
    for (const auto& [key, v] : _floats)
        if (key == name) return true;
    return false;
}

}  // namespace engine::anim
