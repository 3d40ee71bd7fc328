#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstddef>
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
class IStageServices;
class UISkillCell;

/// What the dungeon run just finished paid: its materials, the skill points of the skill dungeon, or the
/// coins of the coin dungeon. Everything was credited during the run; Claim only closes the panel.
class UITabDungeonReward final : public engine::Component {
public:
    /// The bottom menu it is built in: the tab protocol and the battle's services (Stage()).
    engine::Ref<BotUIController> botUIController;
    engine::Ref<engine::GameObject> _objItemPopup;
    engine::Ref<engine::GameObject> _objSkillPopup;
    engine::Ref<engine::GameObject> _objCoinPopup;
    std::vector<engine::Ref<engine::GameObject>> _objMaterial;
    std::vector<engine::Ref<engine::ui::Image>> _imgMaterial;
    std::vector<engine::Ref<engine::ui::Text>> _txtMaterial;
    std::vector<engine::Ref<UISkillCell>> _skillCell;
    /// Under each skill cell its skill's name, and on its corner the points the run gave it.
    std::vector<engine::Ref<engine::ui::Text>> _txtSkillName;
    std::vector<engine::Ref<engine::ui::Text>> _txtSkillGain;
    engine::Ref<engine::ui::Text> _txtCoin;
    /// The name of the dungeon the reward came from.
    engine::Ref<engine::ui::Text> txtDungeonName;

    void SetData();
    void ClickClaim();
    void OnEnable() override;
    /// The coin run's total follows the swings that land after its end (they pay too).
    void Update() override;

    /// Its panel in the tab area `tabs`, registered in the bottom menu.
    static UITabDungeonReward* Build(engine::ui::UiNode& tabs, BotUIController& bot);
    /// The material kinds and the skill grants a run can list at most.
    static constexpr int MaterialSlots = 8;
    static constexpr int SkillSlots = 5;
    static constexpr std::size_t MaterialColumns = 4;
    static constexpr float MaterialSpacing = 212;

private:
    IStageServices* Stage() const;
    void PlaceMaterial(std::size_t index, std::size_t shown);
    void SetSkills();
    int _shownCoin = 0;

};
