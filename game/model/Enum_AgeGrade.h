#pragma once

#include <cstdint>
#include <string_view>

/// The audience rating sent with advert requests.
enum class Enum_AgeGrade : std::int32_t {
    None = 0,
    Unter13 = 1,
    Teen = 2,
    MaturAudience = 3,
};

/// Whether the value is one of the enumeration's names (stored files carry bare integers).
constexpr bool IsDefined(Enum_AgeGrade value) {
    return static_cast<std::int32_t>(value) >= 0 && static_cast<std::int32_t>(value) <= 3;
}

constexpr std::string_view EnumTypeName(Enum_AgeGrade) { return "Enum_AgeGrade"; }

/// The value's name as written in code; settings keys are built from it. "" outside the enumeration.
constexpr std::string_view ToString(Enum_AgeGrade value) {
    switch (value) {
        case Enum_AgeGrade::None: return "None";
        case Enum_AgeGrade::Unter13: return "Unter13";
        case Enum_AgeGrade::Teen: return "Teen";
        case Enum_AgeGrade::MaturAudience: return "MaturAudience";
    }
    return {};
}
