#pragma once

#include <cstdint>
#include <string_view>

/// The step of a rewarded-advert attempt.
enum class Enum_AD_Step : std::int32_t {
    AD_Start = 0,
    AD_Loading_fail = 1,
    AD_Not_Ready = 2,
    AD_to_game = 3,
};

/// Whether the value is one of the enumeration's names (stored files carry bare integers).
constexpr bool IsDefined(Enum_AD_Step value) {
    return static_cast<std::int32_t>(value) >= 0 && static_cast<std::int32_t>(value) <= 3;
}

constexpr std::string_view EnumTypeName(Enum_AD_Step) { return "Enum_AD_Step"; }

/// The value's name as written in code; settings keys are built from it. "" outside the enumeration.
constexpr std::string_view ToString(Enum_AD_Step value) {
    switch (value) {
        case Enum_AD_Step::AD_Start: return "AD_Start";
        case Enum_AD_Step::AD_Loading_fail: return "AD_Loading_fail";
        case Enum_AD_Step::AD_Not_Ready: return "AD_Not_Ready";
        case Enum_AD_Step::AD_to_game: return "AD_to_game";
    }
    return {};
}
