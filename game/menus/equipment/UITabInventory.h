#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/menus/equipment/UITabEquip.h"
#include "game/model/Enum_EquipType.h"
#include "game/model/MyEquipInfo.h"
#include "game/player/RecordRef.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>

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
class IStageServices;
class UserData;

/// The Inventory tab: the owned pieces of one slot's kind, the selected piece with its abilities and the
/// hero's stats if he wore it (green up, red down), equip, discard one, and discard by grade.
class UITabInventory final : public engine::Component {
public:
    /// The bottom menu it is built in: the tab protocol and the battle's services (Stage()).
    engine::Ref<BotUIController> botUIController;
    static constexpr std::size_t TabCount = 6;
    static constexpr std::size_t AbilityRowCount = 5;
    static constexpr std::size_t GradeCount = 5;
    /// The count shown beside the pieces (nothing limits them to it).
    static constexpr int InventorySize = 250;

    engine::Ref<engine::ui::Text> _txtInvenCount;
    engine::Ref<engine::ui::Text> _txtEquipName;
    std::array<engine::Ref<engine::ui::Text>, AbilityRowCount> _txtAbilName;
    std::array<engine::Ref<engine::ui::Text>, AbilityRowCount> _txtAbilAmount;
    engine::Ref<engine::Transform> _equipField;
    engine::Ref<engine::ui::Image> _imageEquip;
    engine::Ref<engine::ui::Image> _imageEquipSlot;
    const engine::Prefab* _itemCell = nullptr;
    /// Empty-slot pictures by slot.
    std::array<std::string, TabCount> _itemImgs;
    engine::Ref<engine::GameObject> _btnEquip;
    engine::Ref<engine::GameObject> _btnSell;
    std::array<engine::Ref<engine::ui::Text>, UITabEquip::StatRowCount> _txtAbils;
    std::array<std::string, GradeCount> _imgGrades;
    std::array<engine::Ref<engine::ui::Toggle>, TabCount> _toggles;
    engine::Ref<engine::GameObject> _sellPopup;
    std::array<engine::Ref<engine::ui::Toggle>, GradeCount> _sellToggles;
    const engine::Prefab* _fxEquip = nullptr;
    Enum_EquipType _currentEquipType = Enum_EquipType::Sword;
    int _currentTabIdx = 0;
    std::optional<MyEquipInfo> _selectedEquipInfo;
    RecordRef userData;

    void OpenWithSelectedTab(int idx);
    void ClickSwordTab(bool isActive);
    void ClickShieldTab(bool isActive);
    void ClickHelmetTab(bool isActive);
    void ClickArmorTab(bool isActive);
    void ClickJewel1Tab(bool isActive);
    void ClickJewel2Tab(bool isActive);
    void SetData(Enum_EquipType type);
    void ClickSelect(const MyEquipInfo& equipInfo);
    void SetSelectedItemData(const MyEquipInfo& equipInfo, bool isSecondRing, bool isNew);
    void SetTotalStatsText(const MyEquipInfo& myEquipInfo, bool isSecondRing, bool isNew);
    /// Both values rounded to two decimals: the preview in white when equal, green when higher, red when lower.
    static void SetStatText(engine::ui::Text* text, float originalValue, float newValue, std::size_t row = 0);
    void ClickEquip();
    void ClickSell();
    void ClickShowSellPopup();
    void ClickSellAll();
    void ClickCancelSell();
    void Close();

    void OnEnable() override;

    static UITabInventory* Build(engine::ui::UiNode& tabs, BotUIController& bot);

    /// The "n/250" beside the pieces, as the list stands now.
    void RefreshCount();

private:
    const IStageServices* Stage() const;
    void ClickTab(int idx, bool isActive);
    void SellNow(int myId);
    void SellAllNow(const std::array<bool, GradeCount>& grades);
    UserData* User() const;
};
