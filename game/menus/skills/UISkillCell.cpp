/*
 * Shows one skill's level, points and icon from the player record and passes taps on to a
 * callback. Build lays out the nodes and wires the button, SetData fills them, and SetEquipTag
 * then marks the skill as part of a deck. The lock object's active flag doubles as the cell's
 * locked state, which ClickCell and SetEquipTag both read, so SetData has to run before them.
 */
#include "game/menus/skills/UISkillCell.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiStyle.h"
#include "game/menus/common/EquipView.h"
#include "game/menus/common/MenuGauge.h"
#include "game/model/GameBaseData.h"
#include "game/model/MySkillSetInfo.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"

#include <algorithm>
#include <string>

UserData* UISkillCell::User() const { return userData ? userData.get() : DataManager::Current(); }

// A cell without a lock object counts as unlocked.
bool UISkillCell::Locked() const { return _objLock && _objLock->activeSelf(); }

// Without a user or a record of the skill, level, points and quota all fall to 0, which shows the
// lock outside reward use. The equip tag is left as it was there, so SetEquipTag must follow to
// refresh it.
void UISkillCell::SetData(std::function<void(Enum_SkillType)> onClick, bool isReward, Enum_SkillType skillType) {
    _onClick = std::move(onClick);
    isRewardPopup = isReward;
    // Outside reward use the argument is ignored and the cell keeps the type it got in Build.
    if (isReward) _skillType = skillType;
    UserData* user = User();
    const MySkillInfo* mine = user ? user->GetMySkill(_skillType) : nullptr;
    const int level = mine ? mine->level : 0;
    const int point = mine ? mine->point : 0;
    const int quota = mine ? user->GetCurrentSkillLevelMaxPoint(_skillType) : 0;
    if (_txtLevel) _txtLevel->SetText(EquipView::Level(level));
    if (_txtSkillGauge) _txtSkillGauge->SetText(std::to_string(point) + "/" + std::to_string(quota));
    if (_skillGauge) {
        // The maximum is at least 1, so the slider keeps a real range: with no record the caption
        // reads 0/0 while the gauge stands at 0 of 1.
        _skillGauge->SetMaxValue(static_cast<float>(std::max(quota, 1)));
        _skillGauge->SetValueWithoutNotify(static_cast<float>(point));
    }
    const SkillInfo* info = GameBaseData::HasInstance() ? GameBaseData::Instance().GetSkillInfo(_skillType) : nullptr;
    if (_iconImage && info) _iconImage->SetSprite(info->iconImage);
    if (isReward) {
        if (_objLock) _objLock->SetActive(false);
        if (_objEquip) _objEquip->SetActive(false);
    } else if (_objLock) {
        _objLock->SetActive(level == 0);
    }
}

void UISkillCell::ClickCell() {
    if (isRewardPopup || Locked()) return;
    if (_onClick) _onClick(_skillType);
}

void UISkillCell::SetEquipTag(Enum_SkillNavi skillNavi) {
    // Hidden first, so a locked cell or a missing player record ends without a tag.
    if (_objEquip) _objEquip->SetActive(false);
    if (Locked()) return;
    const UserData* user = User();
    if (_objEquip && user) _objEquip->SetActive(user->IsActiveSkill(_skillType, skillNavi));
}

// Leaves the cell unfilled: until SetData runs, the icon is a placeholder, the lock is hidden and
// a tap finds no callback to call.
UISkillCell* UISkillCell::Build(engine::ui::UiNode& cell, Enum_SkillType type, UserData* user) {
    using engine::ui::UiNode;
    const engine::ui::UiStyle& style = cell.style();
    cell.Frame(style.wellFrame);
    UiNode icon = cell.Child("Icon").Top(14).Size(132, 132).Image("skills/cutting_soul");
    icon.NoHits();
    engine::ui::TextStyle levelStyle = style.number;
    levelStyle.size = 32;
    UiNode level = cell.Child("Level").Bottom(50).Size(200, 40).Text(engine::text::TextKey("common.level", {"0"}), levelStyle);
    level.NoHits();
    MenuGauge gauge = MenuGauge::Create(cell, "Gauge", 186, 40, "ui/bar_fill_purple");
    gauge.node.Bottom(8);
    UiNode tag = cell.Child("EquipTag").Anchor({1, 1}).Pos(-6, -6).Size(58, 58).Image("ui/button_round", style.gold);
    tag.Child("Check").Size(40, 40).Image("icons/check").NoHits();
    tag.NoHits();
    tag.Active(false);
    UiNode lock = cell.Child("Lock").Stretch(4, 4, 4, 4).Fill(engine::Color{0.04f, 0.05f, 0.12f, 0.7f});
    lock.Child("Icon").Size(84, 84).Pos(0, 20).Image("icons/lock").NoHits();
    lock.NoHits();
    lock.Active(false);

    auto* press = cell.Add<engine::ui::Button>();
    press->SetTargetGraphic(cell.image());
    auto* skillCell = cell.Add<UISkillCell>();
    skillCell->userData = user;
    skillCell->_skillType = type;
    skillCell->_txtLevel = level.text();
    skillCell->_objEquip = tag.gameObject();
    skillCell->_txtSkillGauge = gauge.caption;
    skillCell->_skillGauge = gauge.slider;
    skillCell->_objLock = lock.gameObject();
    skillCell->_iconImage = icon.image();
    const engine::Ref<UISkillCell> self(skillCell);
    press->onClick.AddListener([self] {
        if (self) self->ClickCell();
    });
    return skillCell;
}
