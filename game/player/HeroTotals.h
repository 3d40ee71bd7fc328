#pragma once

/// The hero's seven totals as the player record computes them from the hero table, the upgrade levels, the
/// worn items and the rebirth level.
struct HeroTotals {
    float hp = 0;
    float recovery = 0;
    float power = 0;
    float attackSpeed = 0;
    float criticalMultiple = 0;
    float criticalPercent = 0;
    float moveSpeed = 0;
};
