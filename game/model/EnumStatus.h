#pragma once

#include <cstdint>
#include <string_view>

/// The state of a character.
enum class EnumStatus : std::int32_t {
    idle = 0,
    walk = 1,
    attack = 2,
    stun = 3,
    die = 4,
    skill = 5,
    afterSkill = 6,
    afterDie = 7,
};

/// Whether the value is one of the enumeration's names (stored files carry bare integers).
constexpr bool IsDefined(EnumStatus value) {
    return static_cast<std::int32_t>(value) >= 0 && static_cast<std::int32_t>(value) <= 7;
}

constexpr std::string_view EnumTypeName(EnumStatus) { return "EnumStatus"; }

/// The value's name as written in code; settings keys are built from it. "" outside the enumeration.
constexpr std::string_view ToString(EnumStatus value) {
    switch (value) {
        case EnumStatus::idle: return "idle";
        case EnumStatus::walk: return "walk";
        case EnumStatus::attack: return "attack";
        case EnumStatus::stun: return "stun";
        case EnumStatus::die: return "die";
        case EnumStatus::skill: return "skill";
        case EnumStatus::afterSkill: return "afterSkill";
        case EnumStatus::afterDie: return "afterDie";
    }
    return {};
}
