/*
 * Lists the owned pieces of one kind, shows the picked one against the hero's present stats, and
 * equips or discards it. A tab press goes through ClickTab, which sets _currentTabIdx and
 * _currentEquipType and then calls SetData to rebuild the cells and show the worn piece. A tap on
 * a cell goes through ClickSelect to SetSelectedItemData, which keeps the piece in
 * _selectedEquipInfo for ClickEquip and ClickSell. Changes to the record go through EquipRules and
 * are followed by SetData, because the cells remember places in the piece list.
 */
#include "game/menus/equipment/UITabInventory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiNode.h"
#include "engine/text/Texts.h"
#include "game/menus/common/BotUIController.h"
#include "game/model/DataTexts.h"
#include "game/rules/EquipRules.h"
#include "game/menus/common/EquipView.h"
#include "game/menus/common/TabPanel.h"
#include "game/menus/common/UIPopupConfirm.h"
#include "game/menus/common/UIPopupMessage.h"
#include "game/rules/GradeMark.h"
#include "game/menus/equipment/UIItemCell.h"
#include "game/model/GameBaseData.h"
#include "game/player/UserData.h"
#include "game/player/UtilityFunctions.h"
#include "game/services/AppEventManager.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"
#include "game/stage/StageHud.h"

#include <fmt/format.h>

#include <cmath>

using engine::ui::TextAnchor;
using engine::ui::UiNode;

namespace {

// Tabs before the first ring slot map to the enum value one higher, so tab 0 gives value 1. From
// there on the kind is Ring, which is why the tab index is needed as well to tell the two ring
// slots apart.
Enum_EquipType TabType(int idx) {
    return idx >= EquipRules::FirstRingSlot ? Enum_EquipType::Ring : static_cast<Enum_EquipType>(idx + 1);
}

/// Two decimals, an exact half to the even neighbour.
float Round2(float v) { return static_cast<float>(std::nearbyint(static_cast<double>(v) * 100.0) / 100.0); }

}  // namespace

UserData* UITabInventory::User() const { return EquipView::Record(userData); }

const IStageServices* UITabInventory::Stage() const { return botUIController ? botUIController->Stage() : nullptr; }

// Refreshes the count and closes the grade card, which may still be open from last time; the cells
// are rebuilt by ClickTab, not here.
void UITabInventory::OnEnable() {
    RefreshCount();
    ClickCancelSell();
}

void UITabInventory::RefreshCount() {
    const UserData* user = User();
    StageHud::SetText(_txtInvenCount,
                      fmt::format("{}/{}", user != nullptr ? user->myEquipList.size() : 0, InventorySize));
}

void UITabInventory::OpenWithSelectedTab(int idx) {
    // An index out of range, such as -1 or 6, opens the last tab, 5.
    if (idx < 0 || idx >= static_cast<int>(TabCount)) idx = static_cast<int>(TabCount) - 1;
    ClickTab(idx, true);
    // ClickTab has already run, so the toggle is set without notifying; otherwise its listener
    // would load the tab and play the sound a second time.
    if (engine::ui::Toggle* t = _toggles[static_cast<std::size_t>(idx)].get()) t->SetIsOnWithoutNotify(true);
}

void UITabInventory::ClickTab(int idx, bool isActive) {
    // A toggle also reports being switched off, and the tab being left must not load its pieces.
    if (!isActive) return;
    const Enum_EquipType type = TabType(idx);
    _currentEquipType = type;
    // Has to be set before SetData, which reads it to tell the second ring slot from the first.
    _currentTabIdx = idx;
    SetData(type);
    AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
    engine::Prefs::SetInt(std::string(ToString(type)), 0);
}

void UITabInventory::ClickSwordTab(bool isActive) { ClickTab(0, isActive); }
void UITabInventory::ClickShieldTab(bool isActive) { ClickTab(1, isActive); }
void UITabInventory::ClickHelmetTab(bool isActive) { ClickTab(2, isActive); }
void UITabInventory::ClickArmorTab(bool isActive) { ClickTab(3, isActive); }
void UITabInventory::ClickJewel1Tab(bool isActive) { ClickTab(4, isActive); }
void UITabInventory::ClickJewel2Tab(bool isActive) { ClickTab(5, isActive); }

void UITabInventory::SetData(Enum_EquipType type) {
    // Cleared before the record is checked, so without a record the list ends up empty rather than
    // stale.
    if (engine::Transform* field = _equipField.get()) EquipView::ClearChildren(*field);
    UserData* user = User();
    if (user == nullptr) return;
    const bool isSecondRing = type == Enum_EquipType::Ring && _currentTabIdx == EquipRules::SecondRingSlot;
    if (engine::Transform* field = _equipField.get(); field != nullptr && _itemCell != nullptr) {
        // k counts places in the whole list, including the pieces the filter skips, because the
        // press listener uses it to index that same list.
        for (std::size_t k = 0; k < user->myEquipList.size(); ++k) {
            const MyEquipInfo& piece = user->myEquipList[k];
            if (piece.type != type) continue;
            engine::GameObject* o = engine::Instantiate(*_itemCell, field);
            o->SetName(fmt::format("Item{}", piece.myId));
            o->transform().SetLocalScale(engine::Vector3::one());
            auto* cell = o->GetComponent<UIItemCell>();
            if (cell == nullptr) continue;
            cell->userData = userData;
            cell->SetData(piece, type == Enum_EquipType::Ring);
            // The piece at this place of the list when tapped, as the list stands then.
            if (auto* button = o->GetComponent<engine::ui::Button>())
                button->onClick.AddListener([this, k] {
                    // Looks the piece up at the press instead of holding a reference into a list
                    // that may have changed, and checks k because the list may have become
                    // shorter.
                    UserData* u = User();
                    if (u != nullptr && k < u->myEquipList.size()) ClickSelect(u->myEquipList[k]);
                });
        }
    }
    const MyEquipInfo* worn = user->GetActiveEquipInfo(EquipRules::SlotOf(type, isSecondRing));
    // An empty slot is shown through a piece with EmptyId; its type still matters, since the slot
    // picture is chosen by it.
    MyEquipInfo empty;
    empty.id = MyEquipInfo::EmptyId;
    empty.type = type;
    SetSelectedItemData(worn != nullptr ? *worn : empty, isSecondRing, false);
}

void UITabInventory::ClickSelect(const MyEquipInfo& equipInfo) {
    AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
    SetSelectedItemData(equipInfo, equipInfo.type == Enum_EquipType::Ring && _currentTabIdx == EquipRules::SecondRingSlot, true);
}

void UITabInventory::SetSelectedItemData(const MyEquipInfo& equipInfo, bool isSecondRing, bool isNew) {
    const int slot = isSecondRing ? EquipRules::SecondRingSlot : EquipRules::SlotOf(equipInfo.type == Enum_EquipType::None ? _currentEquipType : equipInfo.type);
    // All rows are blanked first: after a piece with five abilities, one with two would otherwise
    // keep three old lines.
    for (std::size_t k = 0; k < AbilityRowCount; ++k) {
        StageHud::SetText(_txtAbilName[k], "");
        StageHud::SetText(_txtAbilAmount[k], "");
    }
    if (equipInfo.IsEmpty()) {
        if (engine::ui::Image* image = _imageEquip.get(); image != nullptr && slot >= 0 && slot < static_cast<int>(TabCount))
            image->SetSprite(_itemImgs[static_cast<std::size_t>(slot)]);
        if (engine::ui::Image* frame = _imageEquipSlot.get()) frame->SetSprite(_imgGrades[0]);
        if (engine::ui::Image* image = _imageEquip.get()) image->SetColor({1, 1, 1, 0.25f});
        StageHud::SetText(_txtEquipName, "");
        // With no selection, ClickEquip and ClickSell return at once.
        _selectedEquipInfo.reset();
        StageHud::SetShown(_btnEquip, false);
        StageHud::SetShown(_btnSell, false);
        UITabEquip::WriteHeroStats(_txtAbils, User(), Stage());
        return;
    }
    const EquipInfo* info = EquipView::Info(equipInfo);
    if (engine::ui::Image* image = _imageEquip.get()) {
        if (info != nullptr) image->SetSprite(info->img);
        image->SetColor(engine::Color::white());
    }
    const auto grade = static_cast<std::size_t>(equipInfo.grade);
    // The cast to an unsigned type turns a negative grade into a huge one, so this single check
    // covers both ends of the array.
    if (engine::ui::Image* frame = _imageEquipSlot.get(); frame != nullptr && grade < GradeCount) frame->SetSprite(_imgGrades[grade]);
    StageHud::SetText(_txtEquipName,
                      EquipView::Level(equipInfo.level) + " " + (info != nullptr ? DataTexts::EquipName(*info) : std::string{}));
    if (engine::ui::Text* name = _txtEquipName.get()) name->SetColor(EquipView::GradeColor(equipInfo.grade));
    for (std::size_t k = 0; k < equipInfo.finalAbilityInfoList.size() && k < AbilityRowCount; ++k) {
        const AbilityInfo& a = equipInfo.finalAbilityInfoList[k];
        StageHud::SetText(_txtAbilName[k], EquipView::AbilityNameKey(a.type));
        StageHud::SetText(_txtAbilAmount[k], EquipView::AbilityValue(a.type, a.value));
    }
    // Holds a copy, so the selection outlives changes to the piece list.
    _selectedEquipInfo = equipInfo;
    const UserData* user = User();
    const bool worn = user != nullptr && EquipRules::IsWorn(*user, equipInfo);
    StageHud::SetShown(_btnEquip, !worn);
    StageHud::SetShown(_btnSell, !worn);
    const bool ring = equipInfo.type == Enum_EquipType::Ring;
    // A worn ring shows the current stats even when tapped; a worn piece of another kind keeps the
    // isNew it came with.
    SetTotalStatsText(equipInfo, isSecondRing, worn && ring ? false : isNew);
}

void UITabInventory::SetTotalStatsText(const MyEquipInfo& myEquipInfo, bool isSecondRing, bool isNew) {
    const UserData* user = User();
    if (!isNew || user == nullptr) {
        UITabEquip::WriteHeroStats(_txtAbils, user, Stage());
        return;
    }
    const std::array<float, UITabEquip::StatRowCount> now = UITabEquip::HeroStats(user, Stage());
    const std::optional<HeroTotals> t = EquipRules::PreviewTotals(*user, myEquipInfo, EquipRules::SlotOf(myEquipInfo.type, isSecondRing));
    if (!t) {
        UITabEquip::WriteHeroStats(_txtAbils, user, Stage());
        return;
    }
    // Must follow the row order of HeroStats. Row 4 is unused, and mana in row 6 repeats the
    // current value, so it is never marked as a change.
    const std::array<float, UITabEquip::StatRowCount> preview{t->power, t->attackSpeed, t->moveSpeed, t->hp, 0.0f,
                                                             t->recovery, now[6], t->criticalMultiple, t->criticalPercent};
    for (std::size_t i = 0; i < UITabEquip::StatRowCount; ++i)
        if (i != 4) SetStatText(_txtAbils[i].get(), now[i], preview[i], i);
}

void UITabInventory::SetStatText(engine::ui::Text* text, float originalValue, float newValue, std::size_t row) {
    if (text == nullptr) return;
    // Rounding both sides before comparing keeps tiny float differences from colouring a row:
    // 1.001 and 1.004 both become 1.00 and stay in the plain text colour, while 1.00 to 1.25 shows
    // as a gain.
    const float a = Round2(originalValue), b = Round2(newValue);
    const auto& style = engine::ui::UiStyle::Default();
    text->SetText(UITabEquip::StatText(row, b));
    text->SetColor(a == b ? style.text : b > a ? style.gain : style.alert);
}

void UITabInventory::ClickEquip() {
    UserData* user = User();
    if (!_selectedEquipInfo || user == nullptr) return;
    // The tab index doubles as the slot, so a ring goes into the ring slot whose tab is open.
    EquipRules::Equip(*user, _currentTabIdx, *_selectedEquipInfo);
    user->CheckAndSetTotalAbility();
    // Runs after the totals are set, as it writes the stat rows, and it replaces the selection
    // with whatever the slot now wears.
    SetData(TabType(_currentTabIdx));
    if (engine::ui::Image* frame = _imageEquipSlot.get()) UITabEquip::ShowEquipFx(_fxEquip, &frame->gameObject());
    UITabEquip::RefreshBattleHero(botUIController ? botUIController->Stage() : nullptr);
    AudioManager::PlayEffect(SoundCommon::SFX_EQUIP_MOUNTING);
    AppEventManager::AppEvent_INVENTORY_EQUIP_MANUAL();
}

void UITabInventory::ClickSell() {
    UserData* user = User();
    if (!_selectedEquipInfo || user == nullptr) return;
    AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
    // A copy, because SellNow rebuilds the tab and with it _selectedEquipInfo.
    const MyEquipInfo piece = *_selectedEquipInfo;
    // A Common piece goes at once; anything better is asked about first.
    if (piece.grade == Enum_Grade::Common) {
        SellNow(piece.myId);
        return;
    }
    const EquipInfo* info = EquipView::Info(piece);
    const std::string message =
        engine::text::Texts::Format("inventory.discard.one",
                    GradeMark::Tinted(piece.grade, fmt::format("{} {} {}", GradeMark::Label(piece.grade), EquipView::Level(piece.level),
                                                               info != nullptr ? DataTexts::EquipName(*info) : std::string{})));
    engine::Ref<UITabInventory> self(this);
    const int myId = piece.myId;
    using engine::text::Texts;
    // The answer comes later, so the callback holds a Ref it can test for a tab that is gone, and
    // the piece's id, since its place in the list may shift.
    UIPopupConfirm::Show(Texts::Get("inventory.discard.title"), message, [self, myId] {
        if (self) self->SellNow(myId);
    }, UIPopupConfirm::Choice{Texts::Get("inventory.discard.action"), Texts::Get("common.cancel"), true});
}

void UITabInventory::SellNow(int myId) {
    UserData* user = User();
    if (user == nullptr || !EquipRules::Sell(*user, myId)) return;
    SetData(_currentEquipType);
    RefreshCount();
}

void UITabInventory::ClickShowSellPopup() {
    AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
    StageHud::SetShown(_sellPopup, true);
}

void UITabInventory::ClickCancelSell() {
    StageHud::SetShown(_sellPopup, false);
}

void UITabInventory::ClickSellAll() {
    using engine::text::Texts;
    const UserData* user = User();
    if (user == nullptr) return;
    AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
    std::array<bool, GradeCount> grades{};
    for (std::size_t g = 0; g < GradeCount; ++g) grades[g] = _sellToggles[g] && _sellToggles[g]->isOn();
    const std::array<int, GradeCount> counts = EquipRules::SellAllCounts(*user, _currentEquipType, grades);
    int total = 0;
    std::string byGrade;
    for (std::size_t g = 0; g < GradeCount; ++g) {
        if (counts[g] == 0) continue;
        total += counts[g];
        const auto grade = static_cast<Enum_Grade>(g);
        // Three pieces of one grade and one of another give a total of 4 and two tinted parts
        // joined by a comma; grades with no piece are left out.
        byGrade += (byGrade.empty() ? "" : ", ") + GradeMark::Tinted(grade, fmt::format("{} {}", counts[g], GradeMark::ShownName(grade)));
    }
    if (total == 0) {
        UIPopupMessage::ShowError(Texts::Get("inventory.discard.grade_title"), Texts::Get("inventory.discard.none"));
        return;
    }
    const std::string message = Texts::Format("inventory.discard.many", total, byGrade);
    engine::Ref<UITabInventory> self(this);
    // The grades are captured by value, so the ticks at the time of asking apply even if the
    // toggles change before the answer.
    UIPopupConfirm::Show(Texts::Get("inventory.discard.grade_title"), message, [self, grades] {
        if (self) self->SellAllNow(grades);
    }, UIPopupConfirm::Choice{Texts::Get("inventory.discard.action"), Texts::Get("common.cancel"), true});
}

void UITabInventory::SellAllNow(const std::array<bool, GradeCount>& grades) {
    UserData* user = User();
    if (user == nullptr) return;
    EquipRules::SellAll(*user, _currentEquipType, grades);
    SetData(_currentEquipType);
    RefreshCount();
}

// Leaves through the menu's tab switch with Equipment, instead of hiding itself.
void UITabInventory::Close() {
    if (BotUIController* bot = botUIController.get()) bot->ToggleTab(EnumBotTab::Equipment);
}
