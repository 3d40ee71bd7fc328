#pragma once

#include "game/model/Enum_SkillType.h"

/// Largest shake offset along x and y.
struct ShakeFactor {
    float x = 0;
    float y = 0;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("x", self.x);
        visit("y", self.y);
    }
};

/// The screen shake of one skill.
struct ShakeInfo {
    Enum_SkillType target = Enum_SkillType::None;
    /// Seconds before the shake starts.
    float delay = 0;
    /// Seconds of shaking.
    float duration = 0;
    ShakeFactor shakeFactor;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("target", self.target);
        visit("delay", self.delay);
        visit("duration", self.duration);
        visit("shakeFactor", self.shakeFactor);
    }
};
