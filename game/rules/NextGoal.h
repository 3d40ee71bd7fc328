#pragma once

#include <string>
#include <vector>

class UserData;

/// The one goal the battle screen names next: the first milestone the player has not reached yet (a dragon
/// to beat, a menu that opens), and past the last of them the best stage to beat.
class NextGoal final {
public:
    /// A line of the text table with its arguments.
    struct Line {
        std::string key;
        std::vector<std::string> args;
        bool operator==(const Line&) const = default;
    };

    /// Every tenth stage is a dragon; these stages are the last before a menu opens (stage 11, 21, 31).
    static constexpr int CraftOpensAfter = 10;
    static constexpr int SkillsOpenAfter = 20;
    static constexpr int RebirthOpensAfter = 30;

    /// From the highest stage ever reached, so a rebirth or a lost stage does not send the player back
    /// through milestones already met.
    static Line For(const UserData& user);
    static Line For(int stageNum, int bestStage);
    /// The best stage is a dragon's and the hero stands one stage below it: the dragon felled him.
    static bool BackFromDragon(int stageNum, int bestStage) {
        return bestStage > 0 && bestStage % 10 == 0 && stageNum == bestStage - 1;
    }
};
