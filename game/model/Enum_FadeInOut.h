#pragma once

#include <cstdint>
#include <string_view>

/// The state of the stage's full-screen fade.
enum class Enum_FadeInOut : std::int32_t {
    None = 0,
    ToTransparent = 1,
    ToOpaque = 2,
};

/// Whether the value is one of the enumeration's names (stored files carry bare integers).
constexpr bool IsDefined(Enum_FadeInOut value) {
    return static_cast<std::int32_t>(value) >= 0 && static_cast<std::int32_t>(value) <= 2;
}

constexpr std::string_view EnumTypeName(Enum_FadeInOut) { return "Enum_FadeInOut"; }

/// The value's name as written in code; settings keys are built from it. "" outside the enumeration.
constexpr std::string_view ToString(Enum_FadeInOut value) {
    switch (value) {
        case Enum_FadeInOut::None: return "None";
        case Enum_FadeInOut::ToTransparent: return "ToTransparent";
        case Enum_FadeInOut::ToOpaque: return "ToOpaque";
    }
    return {};
}
