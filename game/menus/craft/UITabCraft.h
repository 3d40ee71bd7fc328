#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/model/Enum_EquipType.h"
#include "game/model/Enum_Grade.h"
#include "game/model/MyEquipInfo.h"
#include "game/player/RecordRef.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class GameObject;
struct Prefab;
class Transform;
namespace ui {
class Image;
class Text;
class Toggle;
class UiNode;
}  // namespace ui
}  // namespace engine

class BotUIController;
class UserData;

/// The Craft tab: one sub-tab per equipment kind listing its recipes as recipe cells, with an alert per
/// sub-tab while something new can be crafted; the results in a toast per grade (or the LegendItem tab when
/// an Epic came out).
class UITabCraft final : public engine::Component {
public:
    /// The bottom menu it is built in: the tab protocol and the battle's services (Stage()).
    engine::Ref<BotUIController> botUIController;
    static constexpr std::size_t TypeCount = 5;
    static constexpr std::size_t GradeCount = 5;
    static constexpr const char* RecipeTabKey = "Recipe_Tab";

    Enum_EquipType _currentTabType = Enum_EquipType::Sword;
    const engine::Prefab* _recipeCell = nullptr;
    engine::Ref<engine::Transform> _transRecipeField;
    static constexpr float ResultRowStep = 118.0f;
    engine::Ref<engine::GameObject> _objToast;
    /// The best piece of the batch: name, grade, main stat, and up or down against the worn piece.
    engine::Ref<engine::ui::Text> _txtBest;
    std::array<engine::Ref<engine::GameObject>, GradeCount> _objResults;
    std::array<engine::Ref<engine::ui::Image>, GradeCount> _imgResults;
    std::array<engine::Ref<engine::ui::Image>, GradeCount> _imgResultBackgrounds;
    std::array<engine::Ref<engine::ui::Text>, GradeCount> _txtResults;
    engine::Ref<engine::GameObject> _blockPanel;
    /// Row backgrounds by grade.
    std::array<std::string, GradeCount> _imgGrades;
    std::array<engine::Ref<engine::GameObject>, TypeCount> _alerts;
    Enum_EquipType _firstTabType = Enum_EquipType::None;
    /// The sub-tab toggles (Sword .. Ring), switched on to match the shown sub-tab.
    std::array<engine::Ref<engine::ui::Toggle>, TypeCount> _toggles;
    RecordRef userData;

    void SetData(Enum_EquipType type, bool isFirst = false);
    void ClickWeaponTab(bool isActive);
    void ClickArmorTab(bool isActive);
    void ClickShoesTab(bool isActive);
    void ClickGlovesTab(bool isActive);
    void ClickJewel1Tab(bool isActive);
    void SetAlert();
    void ShowCraftResult(const std::vector<MyEquipInfo>& equipInfos);
    /// What the toast says of `piece` against what `user` wears in its place.
    static std::string DescribePiece(const UserData& user, const MyEquipInfo& piece);
    void ShowLegendPopup(const std::vector<MyEquipInfo>& equipInfos);
    void SetBlockPanel(bool isActive);
    void CloseResultPopup();
    void Close();

    void OnEnable() override;

    /// "Recipe_Tab" + the kind's name.
    static std::string RecipeTabKeyOf(Enum_EquipType type);
    /// Fills result rows as the toast and the LegendItem tab show them: for each grade up to `lastGrade`
    /// with items, its count, the first item's picture and the grade's background.
    static void FillResultRows(const std::vector<MyEquipInfo>& equipInfos, Enum_Grade lastGrade,
                               const std::array<engine::Ref<engine::GameObject>, GradeCount>& rows,
                               const std::array<engine::Ref<engine::ui::Image>, GradeCount>& images,
                               const std::array<engine::Ref<engine::ui::Image>, GradeCount>& backgrounds,
                               const std::array<engine::Ref<engine::ui::Text>, GradeCount>& texts,
                               const std::array<std::string, GradeCount>& gradeArt);
    /// Builds one result row per grade under `parent` (name "Result<grade>").
    static void BuildResultRows(engine::ui::UiNode& parent, float top,
                                std::array<engine::Ref<engine::GameObject>, GradeCount>& rows,
                                std::array<engine::Ref<engine::ui::Image>, GradeCount>& images,
                                std::array<engine::Ref<engine::ui::Image>, GradeCount>& backgrounds,
                                std::array<engine::Ref<engine::ui::Text>, GradeCount>& texts,
                                std::size_t count);

    /// Builds the tab's panel into the tab area and registers it with the bottom menu.
    static UITabCraft* Build(engine::ui::UiNode& tabs, BotUIController& bot);

private:
    void ClickTab(Enum_EquipType type, bool isActive);
};
