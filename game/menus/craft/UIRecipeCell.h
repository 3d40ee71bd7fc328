#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/model/AbilityBaseInfo.h"
#include "game/model/AbilityInfo.h"
#include "game/model/MyEquipInfo.h"
#include "game/model/RecipeInfo.h"
#include "game/player/RecordRef.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace engine {
class GameObject;
struct Prefab;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UserData;

class BotUIController;

/// One recipe of the Craft tab: the result item and its abilities, the materials as have/need (red when
/// short), how many can be made now, and the craft-one and craft-all buttons; a lock cover while the
/// player's level is below the recipe's.
class UIRecipeCell final : public engine::Component {
public:
    /// The bottom menu its tab is in: where the Equipment alert goes after a craft.
    engine::Ref<BotUIController> botUIController;
    static constexpr const char* TemplateId = "UI_RecipeCell";
    /// Materials take the first cells, an equipment material the cell after them.
    static constexpr std::size_t MaterialCellCount = 4;
    static constexpr std::size_t AbilityRowCount = 5;
    static constexpr std::size_t TailCount = 5;
    /// The counts refresh this often while the cell is shown.
    static constexpr float RefreshSeconds = 2.0f;
    static constexpr float Height = 300.0f;

    engine::Ref<engine::ui::Text> _txtTitle;
    engine::Ref<engine::GameObject> _itemSlot;
    engine::Ref<engine::GameObject> _fieldCraft;
    engine::Ref<engine::GameObject> _fieldInfo;
    engine::Ref<engine::GameObject> _fieldLock;
    engine::Ref<engine::ui::Image> _imgItem;
    engine::Ref<engine::ui::Text> _txtItemAmount;
    /// The craft buttons: craft-all sits inside `_btnCraft`'s group, so it can only be used while crafting is
    /// possible; the grey pair shows in their place.
    engine::Ref<engine::GameObject> _btnCraft;
    engine::Ref<engine::GameObject> _btnCraftAll;
    engine::Ref<engine::GameObject> _btnCraftDisable;
    engine::Ref<engine::GameObject> _btnCraftAllDisable;
    std::array<engine::Ref<engine::GameObject>, MaterialCellCount> _materialCells;
    std::array<engine::Ref<engine::ui::Image>, MaterialCellCount> _imgMaterials;
    std::array<engine::Ref<engine::ui::Text>, MaterialCellCount> _txtMaterialAmounts;
    std::array<engine::Ref<engine::GameObject>, AbilityRowCount> _objAbils;
    std::array<engine::Ref<engine::ui::Text>, AbilityRowCount> _txtAbilNames;
    std::array<engine::Ref<engine::ui::Text>, AbilityRowCount> _txtAbilAmounts;
    engine::Ref<engine::ui::Text> _txtOpenCondition;
    const engine::Prefab* _fxCraft = nullptr;
    engine::Ref<engine::GameObject> _objMaterialTip;
    std::array<engine::Ref<engine::GameObject>, TailCount> _objTipTails;
    engine::Ref<engine::ui::Text> _txtMaterialName;
    engine::Ref<engine::ui::Text> _txtMaterialDesc;
    std::optional<RecipeInfo> _recipeInfo;
    /// How many items can be crafted now (-1: the recipe asks for nothing).
    int _multipleCount = 0;
    std::function<void(const std::vector<MyEquipInfo>&)> onComplete;
    /// Stored for the cell's controls; the cell itself does not call it.
    std::function<void(bool)> onSetBlockPanel;
    /// Per equipment entry of the recipe, the pieces that may be consumed, lowest level first.
    std::vector<std::vector<MyEquipInfo>> _toBeMaterialEquipInfos;
    bool _isMaterialTipOpen = false;
    int _materialTipIdx = -1;
    float elapsed = 0.0f;
    /// The player record; empty: the data manager's.
    RecordRef userData;

    /// Fills the cell; a callback left empty keeps the stored one.
    void SetData(const RecipeInfo& recipeInfo, std::function<void(const std::vector<MyEquipInfo>&)> OnComplete = {},
                 std::function<void(bool)> OnSetBlockPanel = {});
    /// Refreshes the counts and the craft buttons.
    void SetRecipeStatus();
    void OutputTime();
    void ClickCraft();
    void ClickCraftAll();
    void CraftOne();
    void CraftAll();
    static std::vector<AbilityInfo> GetCalculatedAbilityInfos(const std::vector<AbilityBaseInfo>& abilityInfos,
                                                              int level, float multiple, Enum_EquipType equipType);
    void SortMyEquipList();
    /// The crafting flash over the cell, with the item's picture, and its sound.
    void ShowFx();
    void ClickInfo();
    void ClickCloseInfo();
    void ClickMaterialInfo(int idx);
    void CloseMaterialInfo();
    /// The tail of the tooltip for cell idx of a recipe with `materials` materials and `entries` entries in
    /// all; -1 closes the tooltip instead.
    static int TipTail(int idx, int materials, int entries);

    void Update() override;

    /// Registers the cell's template (once per run).
    static void RegisterTemplate();

private:
    UserData* User() const;
    bool IsLocked() const;
    /// After a craft: the cell again, the Equipment alert and the new-piece mark of the result's kind.
    void AfterCraft(const std::vector<MyEquipInfo>& made);
    void SendCraftEvents(bool all) const;
};
