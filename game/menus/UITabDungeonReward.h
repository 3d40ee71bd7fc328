#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/model/Enum_SkillType.h"

#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
class UiNode;
}  // namespace ui
}  // namespace engine

class BotUIController;
class UserData;

/// What the dungeon run just finished paid: its materials, the skill points of the skill dungeon, or the
/// coins of the coin dungeon. Everything was credited during the run; Claim only closes the panel.
class UITabDungeonReward final : public engine::Component {
public:
    /// A skill the run gave points to: icon, name, the skill's level and its points towards the next.
    struct SkillEntry {
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::ui::Image> icon;
        engine::Ref<engine::ui::Text> name;
        engine::Ref<engine::ui::Text> level;
        engine::Ref<engine::ui::Text> points;
        /// Filled by the points' share of the next level.
        engine::Ref<engine::ui::Image> gauge;
    };

    engine::Ref<engine::GameObject> _objItemPopup;
    engine::Ref<engine::GameObject> _objSkillPopup;
    engine::Ref<engine::GameObject> _objCoinPopup;
    std::vector<engine::Ref<engine::GameObject>> _objMaterial;
    std::vector<engine::Ref<engine::ui::Image>> _imgMaterial;
    std::vector<engine::Ref<engine::ui::Text>> _txtMaterial;
    std::vector<SkillEntry> _skillCell;
    engine::Ref<engine::ui::Text> _txtCoin;
    /// The name of the dungeon the reward came from.
    engine::Ref<engine::ui::Text> txtDungeonName;
    /// The player record; empty: the data manager's.
    UserData* userData = nullptr;

    void SetData();
    void ClickClaim();
    void OnEnable() override;

    /// Its panel in the tab area `tabs`, registered in the bottom menu.
    static UITabDungeonReward* Build(engine::ui::UiNode& tabs, BotUIController& bot);
    /// The material kinds and the skill grants a run can list at most.
    static constexpr int MaterialSlots = 8;
    static constexpr int SkillSlots = 5;

private:
    void ShowSkill(SkillEntry& entry, Enum_SkillType type);
    UserData* User() const;
};
