/*
 * Runs the skills tab: it shows one of the player's decks, opens an information panel for a tapped
 * skill, and writes equips and unequips straight into the player record. _curSkillNavi holds the
 * deck in view and _clickedSkillType the selected skill, and most handlers work from these two.
 * Equipping takes two steps: ClickEquip or BeginDragFromGrid opens the drag layer with a skill
 * selected, then SetDrop stores it in a slot and ends the hold through ClickCancelEquip. OnEnable
 * brings all of this back to a known state whenever the tab is shown.
 */
#include "game/menus/skills/UITabSkill.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/common/EquipView.h"
#include "game/menus/skills/DragDrop.h"
#include "game/menus/skills/DropItemSlot.h"
#include "game/menus/skills/UISkillCell.h"
#include "game/model/DataTexts.h"
#include "game/model/GameBaseData.h"
#include "game/model/MySkillSetInfo.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"

#include <string>

namespace {

const char* DotArt(bool on) { return on ? "icons/page_dot_on" : "icons/page_dot_off"; }

}  // namespace

// May return null, so each caller tests the result before using it.
UserData* UITabSkill::User() const { return userData ? userData.get() : DataManager::Current(); }

void UITabSkill::SetDot(Enum_SkillNavi navi, bool on) {
    const auto idx = static_cast<std::size_t>(navi);
    if (idx >= _dotActive.size() || !_dotActive[idx]) return;
    if (auto* image = _dotActive[idx]->GetComponent<engine::ui::Image>()) image->SetSprite(DotArt(on));
}

void UITabSkill::OnEnable() {
    UserData* user = User();
    if (user == nullptr) return;
    // Each opening starts clean: no panel, nothing held.
    if (_dragUI) _dragUI->SetActive(false);
    if (_dragSkillObj) _dragSkillObj->Hide();
    _isDragging = false;
    ClickCloseSkillInfo();

    // The view opens on the deck used in battle, whatever page was left open last time.
    _curSkillNavi = user->activeSkillIndex;
    // The tab may have closed on another page, so every dot is put out before one is lit.
    for (int i = 0; i < DeckCount; ++i) SetDot(static_cast<Enum_SkillNavi>(i), false);
    SetDot(_curSkillNavi, true);
    SetSkillDeck();
    // The cells keep a Ref and test it when the callback runs, so a tap does nothing once the tab
    // is gone.
    const engine::Ref<UITabSkill> self(this);
    for (const auto& cell : _skillCells)
        if (cell)
            cell->SetData([self](Enum_SkillType type) {
                if (self) self->ClickCell(type);
            });
    SetSkillDeckEquipTag();
}

void UITabSkill::SetSkillDeck() {
    UserData* user = User();
    const MySkillSetInfo* deck = user ? user->GetActiveSkillSetInfo(static_cast<int>(_curSkillNavi)) : nullptr;
    for (std::size_t s = 0; s < _slotImage.size(); ++s) {
        if (!_slotImage[s]) continue;
        // Without a record or a deck every slot counts as empty, which clears icons left from an
        // earlier view.
        const Enum_SkillType type = deck != nullptr ? deck->types[s] : Enum_SkillType::None;
        const SkillInfo* info = GameBaseData::HasInstance() ? GameBaseData::Instance().GetSkillInfo(type) : nullptr;
        if (info != nullptr) _slotImage[s]->SetSprite(info->iconImage);
        _slotImage[s]->gameObject().SetActive(info != nullptr);
    }
    if (_txtDeckName && user) {
        // Decks count from 0 in code and from 1 on screen: index 2 reads "3".
        const std::string number = std::to_string(static_cast<int>(_curSkillNavi) + 1);
        _txtDeckName->SetTextKey(_curSkillNavi == user->activeSkillIndex ? "skill.deck_in_battle" : "skill.deck", {number});
    }
}

// The tags depend on both the deck in view and its contents, so this must follow every change to
// either.
void UITabSkill::SetSkillDeckEquipTag() {
    for (const auto& cell : _skillCells)
        if (cell) cell->SetEquipTag(_curSkillNavi);
}

void UITabSkill::SetEquipButtons() {
    const UserData* user = User();
    // Without a player record the skill counts as not equipped, and Equip is the button shown.
    const bool inDeck = user != nullptr && user->IsActiveSkill(_clickedSkillType, _curSkillNavi);
    if (_objUnEquipButton) _objUnEquipButton->SetActive(inDeck);
    if (_objEquipButton) _objEquipButton->SetActive(!inDeck);
}

void UITabSkill::SetListSize(float height, bool scrolling) {
    if (scrollRect) {
        if (auto* rect = engine::ui::RectTransform::Of(scrollRect->gameObject())) rect->SetSize({ListWidth, height});
        scrollRect->SetVertical(scrolling);
        // Stops leftover scrolling, so the list does not glide on after its size has changed.
        scrollRect->StopMovement();
    }
}

void UITabSkill::ClickCell(Enum_SkillType type) {
    // A second tap on the selected skill closes the panel. Closing resets the selection to None,
    // so a third tap opens it again.
    if (type == _clickedSkillType) {
        ClickCloseSkillInfo();
        return;
    }
    const SkillInfo* info = GameBaseData::HasInstance() ? GameBaseData::Instance().GetSkillInfo(type) : nullptr;
    if (info == nullptr) return;
    AudioManager::PlayEffect(SoundCommon::SFX_TAP_BUTTON);
    _clickedSkillType = type;
    // A copy is kept because ClickEquip and SetDrop need the icon later, after this lookup is
    // over.
    _selectedSkillInfo = *info;
    const UserData* user = User();
    const MySkillInfo* mine = user ? user->GetMySkill(type) : nullptr;
    if (_objSkillInfo) _objSkillInfo->SetActive(true);
    if (_txtSelectedSkillMana) _txtSelectedSkillMana->SetText(std::to_string(info->mana));
    // A skill with no entry in the player record shows level 0.
    if (_txtSelectedSkillLv) _txtSelectedSkillLv->SetText(EquipView::Level(mine ? mine->level : 0));
    if (_txtSelectedSkillTitle) _txtSelectedSkillTitle->SetText(DataTexts::SkillName(*info));
    if (_txtSelectedSkillDesc) _txtSelectedSkillDesc->SetText(DataTexts::SkillDesc(*info));
    if (_imgSelectedSkill) _imgSelectedSkill->SetSprite(info->iconImage);
    SetEquipButtons();
    // The three rows need 3 * 236 + 2 * 14 = 736, which no longer fits in 550, so scrolling goes
    // on with the smaller size.
    SetListSize(ListHeightOpen, true);
}

void UITabSkill::ClickCloseSkillInfo() {
    if (_objSkillInfo) _objSkillInfo->SetActive(false);
    _clickedSkillType = Enum_SkillType::None;
    // The content returns to the top before scrolling is switched off; otherwise the upper rows
    // could stay out of reach.
    if (scrollContent) scrollContent->SetAnchoredPosition({0, 0});
    SetListSize(ListHeightClosed, false);
}

void UITabSkill::ClickEquip() {
    if (_clickedSkillType == Enum_SkillType::None) return;
    AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
    if (_dragUI) _dragUI->SetActive(true);
    if (_dragSkillObj) _dragSkillObj->SetData(_selectedSkillInfo.iconImage);
    // Hides only the panel. ClickCloseSkillInfo would also clear _clickedSkillType, which SetDrop
    // still needs.
    if (_objSkillInfo) _objSkillInfo->SetActive(false);
}

void UITabSkill::BeginDragFromGrid(Enum_SkillType type, engine::ui::PointerEventData& data) {
    const SkillInfo* info = GameBaseData::HasInstance() ? GameBaseData::Instance().GetSkillInfo(type) : nullptr;
    DragDrop* icon = _dragSkillObj.get();
    // Tested before anything changes, so a drag that cannot start leaves the panel and the
    // selection as they were.
    if (info == nullptr || icon == nullptr) return;
    if (_objSkillInfo) _objSkillInfo->SetActive(false);
    _clickedSkillType = type;
    _selectedSkillInfo = *info;
    if (_dragUI) _dragUI->SetActive(true);
    icon->SetData(info->iconImage);
    // The layer is shown and the icon has its picture before it takes over the running drag.
    icon->TakeOver(data);
    AudioManager::PlayEffect(SoundCommon::SFX_TAP_BUTTON);
}

bool UITabSkill::IsHoldingSkill() const {
    // Both tests are needed: a skill is also selected while only the information panel is open.
    return _dragUI && _dragUI->activeSelf() && _clickedSkillType != Enum_SkillType::None;
}

void UITabSkill::SetDrop(int idx) {
    UserData* user = User();
    MySkillSetInfo* deck = user ? user->GetActiveSkillSetInfo(static_cast<int>(_curSkillNavi)) : nullptr;
    if (deck == nullptr || idx < 0 || idx >= SlotCount || _clickedSkillType == Enum_SkillType::None) return;
    const auto s = static_cast<std::size_t>(idx);
    deck->types[s] = _clickedSkillType;
    if (_slotImage[s]) {
        _slotImage[s]->SetSprite(_selectedSkillInfo.iconImage);
        _slotImage[s]->gameObject().SetActive(true);
    }
    AudioManager::PlayEffect(SoundCommon::SFX_EQUIP_MOUNTING);
    SetSkillDeckEquipTag();
    // Must come after the slot is written, because it resets _clickedSkillType to None.
    ClickCancelEquip();
}

void UITabSkill::ClickCancelEquip() {
    if (_dragUI) _dragUI->SetActive(false);
    if (_dragSkillObj) _dragSkillObj->Hide();
    SetDragging(false);
    ClickCloseSkillInfo();
}

void UITabSkill::ClickUnEquip() {
    UserData* user = User();
    MySkillSetInfo* deck = user ? user->GetActiveSkillSetInfo(static_cast<int>(_curSkillNavi)) : nullptr;
    // The loop does not stop at the first match: SetDrop does not look at the other slots, so one
    // skill can sit in several.
    if (deck != nullptr)
        for (std::size_t s = 0; s < deck->types.size(); ++s) {
            if (deck->types[s] != _clickedSkillType) continue;
            deck->types[s] = Enum_SkillType::None;
            if (_slotImage[s]) _slotImage[s]->gameObject().SetActive(false);
        }
    AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
    if (_objEquipButton) _objEquipButton->SetActive(true);
    if (_objUnEquipButton) _objUnEquipButton->SetActive(false);
    if (_objSkillInfo) _objSkillInfo->SetActive(false);
    // Comes after the loop, which compares against the selection that this call clears.
    ClickCloseSkillInfo();
    SetSkillDeckEquipTag();
}

void UITabSkill::Page(int step) {
    SetDot(_curSkillNavi, false);
    // Adding DeckCount keeps the remainder from going negative: from deck 0 a step of -1 gives (0
    // - 1 + 3) % 3 = 2, and from deck 2 a step of 1 gives 6 % 3 = 0. Only the view moves;
    // activeSkillIndex is left alone.
    _curSkillNavi = static_cast<Enum_SkillNavi>((static_cast<int>(_curSkillNavi) + step + DeckCount) % DeckCount);
    SetDot(_curSkillNavi, true);
    SetSkillDeck();
    SetSkillDeckEquipTag();
    // An open panel answers for the deck now in view.
    if (_clickedSkillType != Enum_SkillType::None && _objSkillInfo && _objSkillInfo->activeSelf()) SetEquipButtons();
    AudioManager::PlayEffect(SoundCommon::SFX_TAP_BUTTON);
}

void UITabSkill::ClickNext() { Page(1); }

void UITabSkill::ClickPrev() { Page(-1); }

void UITabSkill::SetDragging(bool dragging) {
    _isDragging = dragging;
    for (const auto& slot : _dropSlots)
        if (slot) slot->SetTargeted(dragging);
}

void UITabSkill::Close() {
    BotUIController* bot = botUIController.get();
    if (bot != nullptr) bot->ToggleTab(EnumBotTab::Skill);
}
