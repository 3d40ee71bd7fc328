#pragma once

namespace engine::ui {
class UiNode;
}

struct BattleScreen;
class UserData;

/// The guidance of a new player on the battle screen: the next-goal line under the stage bar and the
/// pointing hand over the bottom menu and top bar, built after both so the hand is drawn above them.
class GuidanceBuilder final {
public:
    /// Keys of the stored settings that mark each hand as seen and tapped.
    static constexpr const char* UpgradeHintKey = "GuideUpgrade";
    static constexpr const char* DragonFallHintKey = "GuideDragonFall";
    static constexpr const char* CraftHintKey = "GuideCraft";
    static constexpr const char* SkillHintKey = "GuideSkill";
    static constexpr const char* DungeonHintKey = "GuideDungeon";
    static constexpr const char* RebirthHintKey = "GuideRebirth";

    static void Build(engine::ui::UiNode& canvas, BattleScreen& screen, UserData* user, float goalTop);
};
