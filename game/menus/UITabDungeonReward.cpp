/*
 * Shows what a dungeon run paid, read from the stage controller whenever the panel is enabled.
 * SetData switches on one of three blocks by dungeon type and fills that block alone. ClickClaim
 * grants nothing: it toggles the tab and calls the stage's SetCoinUI.
 */
#include "game/menus/UITabDungeonReward.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/BotUIController.h"
#include "game/model/GameBaseData.h"
#include "game/menus/UISkillCell.h"
#include "game/player/UtilityFunctions.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"
#include "game/stage/StageController.h"

#include <fmt/format.h>

namespace {
// An unwired object is skipped, so a layout may leave parts out.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

void SetLabel(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.get()) t->SetText(value);
}
}  // namespace

void UITabDungeonReward::OnEnable() {
    SetData();
    AudioManager::PlayEffect(SoundCommon::SFX_REWARD_POPUP);
}

void UITabDungeonReward::SetData() {
    const StageController* stage = StageController::Instance();
    // Without a stage the panel keeps its previous contents.
    if (stage == nullptr) return;
    const DungeonType type = stage->DungeonType();
    SetLabel(txtDungeonName, std::string(DungeonCaption(type)));
    Show(_objSkillPopup, type == DungeonType::SKILL);
    Show(_objCoinPopup, type == DungeonType::COIN);
    // Items are the fallback, so a new dungeon type lands here unless it gets its own block.
    Show(_objItemPopup, type != DungeonType::SKILL && type != DungeonType::COIN);
    if (type == DungeonType::SKILL) {
        for (const auto& cell : _skillCell)
            if (cell) cell->gameObject().SetActive(false);
        std::size_t next = 0;
        for (Enum_SkillType skill : stage->dungeonRewardSkill) {
            if (next >= _skillCell.size()) break;
            UISkillCell* cell = _skillCell[next++].get();
            if (cell == nullptr) continue;
            cell->gameObject().SetActive(true);
            cell->SetData(nullptr, true, skill);
        }
        return;
    }
    if (type == DungeonType::COIN) {
        SetLabel(_txtCoin, UtilityFunctions::GetAmountWithComma(stage->dungeonRewardCoin));
        return;
    }
    // Rows are hidden first, or a shorter list would leave some from the previous run showing.
    for (const auto& entry : _objMaterial) Show(entry, false);
    const MaterialBaseData& materials = GameBaseData::Instance().materialBaseData;
    std::size_t next = 0;
    for (const MyMaterialInfo& won : stage->dungeonRewardMaterial) {
        // Materials beyond the last row are not shown: with 8 rows, a ninth is left out.
        if (next >= _objMaterial.size()) break;
        Show(_objMaterial[next], true);
        // `next` is checked against _objMaterial alone, so the icon and text lists must be at
        // least as long.
        if (engine::ui::Image* icon = _imgMaterial[next].get()) icon->SetSprite(materials.GetMaterialSprite(won.type));
        SetLabel(_txtMaterial[next], fmt::format("{}", won.amount));
        ++next;
    }
}

void UITabDungeonReward::ClickClaim() {
    if (BotUIController* bot = BotUIController::Instance()) bot->ToggleTab(EnumBotTab::DungeonReward);
    if (StageController* stage = StageController::Instance()) stage->SetCoinUI();
}
