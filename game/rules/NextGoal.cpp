#include "game/rules/NextGoal.h"

#include "game/player/UserData.h"

#include <algorithm>
#include <array>
#include <string>

NextGoal::Line NextGoal::For(const UserData& user) { return For(user.StageNum(), user.StageNumMax()); }

NextGoal::Line NextGoal::For(int stageNum, int bestStage) {
    const int best = std::max(stageNum, bestStage);
    struct Milestone {
        int stage;
        const char* key;
    };
    // A milestone is behind the player once the best stage reaches it: on the dragon's stage the line
    // already names what beating it opens.
    static constexpr std::array<Milestone, 6> milestones{{
        {CraftOpensAfter, "goal.dragon"},
        {CraftOpensAfter + 1, "goal.craft_opens"},
        {SkillsOpenAfter, "goal.dragon"},
        {SkillsOpenAfter + 1, "goal.skills_open"},
        {RebirthOpensAfter, "goal.dragon"},
        {RebirthOpensAfter + 1, "goal.rebirth_opens"},
    }};
    for (const Milestone& m : milestones)
        if (best < m.stage) return {m.key, {std::to_string(m.stage)}};
    return {"goal.best", {std::to_string(best)}};
}
