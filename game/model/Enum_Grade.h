#pragma once

#include <cstdint>
#include <string_view>

/// Item grades, lowest first; also the index into EquipInfo::multipleByGrade.
enum class Enum_Grade : std::int32_t {
    Common = 0,
    Rare = 1,
    Unique = 2,
    Legend = 3,
    Epic = 4,
};

/// Whether the value is one of the enumeration's names (stored files carry bare integers).
constexpr bool IsDefined(Enum_Grade value) {
    return static_cast<std::int32_t>(value) >= 0 && static_cast<std::int32_t>(value) <= 4;
}

constexpr std::string_view EnumTypeName(Enum_Grade) { return "Enum_Grade"; }

/// The value's name as written in code; settings keys are built from it. "" outside the enumeration.
constexpr std::string_view ToString(Enum_Grade value) {
    switch (value) {
        case Enum_Grade::Common: return "Common";
        case Enum_Grade::Rare: return "Rare";
        case Enum_Grade::Unique: return "Unique";
        case Enum_Grade::Legend: return "Legend";
        case Enum_Grade::Epic: return "Epic";
    }
    return {};
}
