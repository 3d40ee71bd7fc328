#include "game/model/SkillLevelManaData.h"

#include <cstddef>

int SkillLevelManaData::GetLevelUpPoint(int level) const {
    if (amount.empty()) return 0;
    if (level >= 0 && static_cast<std::size_t>(level) < amount.size()) return amount[static_cast<std::size_t>(level)];
    // A negative level cannot come from the rules; the first threshold is the nearest sensible answer.
    return level < 0 ? amount.front() : amount.back();
}
