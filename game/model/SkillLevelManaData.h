#pragma once

#include <vector>

/// Skill-point thresholds, despite the name: entry n takes a skill from level n to n + 1; levels past the
/// end use the last entry.
struct SkillLevelManaData {
    std::vector<int> amount;

    /// The points that complete a skill's level; 0 only for an empty table.
    int GetLevelUpPoint(int level) const;

    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit) {
        visit("amount", self.amount);
    }
};
