#pragma once

#include <cstdint>
#include <string_view>

/// The equipment kinds; a worn-item slot is the kind's value minus 1.
enum class Enum_EquipType : std::int32_t {
    None = 0,
    Sword = 1,
    Shield = 2,
    Helmet = 3,
    Armor = 4,
    Ring = 5,
};

/// Whether the value is one of the enumeration's names (stored files carry bare integers).
constexpr bool IsDefined(Enum_EquipType value) {
    return static_cast<std::int32_t>(value) >= 0 && static_cast<std::int32_t>(value) <= 5;
}

constexpr std::string_view EnumTypeName(Enum_EquipType) { return "Enum_EquipType"; }

/// The value's name as written in code; settings keys are built from it. "" outside the enumeration.
constexpr std::string_view ToString(Enum_EquipType value) {
    switch (value) {
        case Enum_EquipType::None: return "None";
        case Enum_EquipType::Sword: return "Sword";
        case Enum_EquipType::Shield: return "Shield";
        case Enum_EquipType::Helmet: return "Helmet";
        case Enum_EquipType::Armor: return "Armor";
        case Enum_EquipType::Ring: return "Ring";
    }
    return {};
}
