#include "game/menus/UITabDungeonReward.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/BotUIController.h"
#include "game/model/GameBaseData.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"
#include "game/player/UtilityFunctions.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"
#include "game/stage/StageController.h"

#include <fmt/format.h>

#include <algorithm>

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

void SetLabel(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.get()) t->SetText(value);
}
}  // namespace

UserData* UITabDungeonReward::User() const {
    if (userData != nullptr) return userData;
    DataManager* data = DataManager::Instance();
    return data != nullptr ? data->Record() : nullptr;
}

void UITabDungeonReward::OnEnable() {
    SetData();
    AudioManager::PlayEffect(SoundCommon::SFX_REWARD_POPUP);
}

void UITabDungeonReward::SetData() {
    const StageController* stage = StageController::Instance();
    if (stage == nullptr) return;
    const DungeonType type = stage->DungeonType();
    SetLabel(txtDungeonName, std::string(DungeonCaption(type)));
    Show(_objSkillPopup, type == DungeonType::SKILL);
    Show(_objCoinPopup, type == DungeonType::COIN);
    Show(_objItemPopup, type != DungeonType::SKILL && type != DungeonType::COIN);
    if (type == DungeonType::SKILL) {
        for (SkillEntry& entry : _skillCell) Show(entry.root, false);
        std::size_t next = 0;
        for (Enum_SkillType skill : stage->dungeonRewardSkill) {
            if (next >= _skillCell.size()) break;
            ShowSkill(_skillCell[next++], skill);
        }
        return;
    }
    if (type == DungeonType::COIN) {
        SetLabel(_txtCoin, UtilityFunctions::GetAmountWithComma(stage->dungeonRewardCoin));
        return;
    }
    for (const auto& entry : _objMaterial) Show(entry, false);
    const MaterialBaseData& materials = GameBaseData::Instance().materialBaseData;
    std::size_t next = 0;
    for (const MyMaterialInfo& won : stage->dungeonRewardMaterial) {
        if (next >= _objMaterial.size()) break;
        Show(_objMaterial[next], true);
        if (engine::ui::Image* icon = _imgMaterial[next].get()) icon->SetSprite(materials.GetMaterialSprite(won.type));
        SetLabel(_txtMaterial[next], fmt::format("{}", won.amount));
        ++next;
    }
}

void UITabDungeonReward::ShowSkill(SkillEntry& entry, Enum_SkillType type) {
    Show(entry.root, true);
    UserData* user = User();
    const SkillInfo* info = user != nullptr ? user->GetSkillInfo(type) : nullptr;
    const MySkillInfo* mine = user != nullptr ? user->GetMySkill(type) : nullptr;
    if (info == nullptr || mine == nullptr) return;
    if (engine::ui::Image* icon = entry.icon.get()) icon->SetSprite(info->iconImage);
    SetLabel(entry.name, info->name);
    SetLabel(entry.level, fmt::format("Lv.{}", mine->level));
    const int need = user->GetCurrentSkillLevelMaxPoint(type);
    SetLabel(entry.points, fmt::format("{}/{}", mine->point, need));
    if (engine::ui::Image* gauge = entry.gauge.get())
        gauge->SetFillAmount(need > 0 ? std::min(1.0f, static_cast<float>(mine->point) / static_cast<float>(need)) : 1.0f);
}

void UITabDungeonReward::ClickClaim() {
    if (BotUIController* bot = BotUIController::Instance()) bot->ToggleTab(EnumBotTab::DungeonReward);
    if (StageController* stage = StageController::Instance()) stage->SetCoinUI();
}
