/*
 * Describes one material as plain data, with one field list for JSON reading and writing.
 */
#pragma once

#include "game/model/Enum_MaterialType.h"

#include <string>

/// One crafting material.
struct MaterialInfo {
    std::string name;
    // A lenient read into a fresh record leaves A here when the member is missing.
    Enum_MaterialType type = Enum_MaterialType::A;
    /// Art id of the material picture.
    std::string img;
    std::string desc;

    bool operator==(const MaterialInfo&) const = default;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("name", self.name);
        visit("type", self.type);
        visit("img", self.img);
        visit("desc", self.desc);
    }
};
