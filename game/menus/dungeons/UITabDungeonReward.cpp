/*
 * Presents the reward of a dungeon run, read from the stage each time the tab is enabled. SetData
 * shows one of three popups by dungeon type: skills, coins, or materials for the rest. Only the
 * coin amount is followed by Update while the tab is open; the others stay as first filled.
 * Claiming closes the tab and calls the stage's SetCoinUI, and adds nothing to the player record
 * itself.
 */
#include "game/menus/dungeons/UITabDungeonReward.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/common/BotUIController.h"
#include "game/model/DataTexts.h"
#include "game/model/GameBaseData.h"
#include "game/menus/skills/UISkillCell.h"
#include "game/player/UtilityFunctions.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"
#include "game/stage/StageHud.h"

#include <fmt/format.h>

#include <algorithm>

// Null while no menu is set, which makes SetData, SetSkills and Update do nothing.
IStageServices* UITabDungeonReward::Stage() const { return botUIController ? botUIController->Stage() : nullptr; }

void UITabDungeonReward::OnEnable() {
    SetData();
    AudioManager::PlayEffect(SoundCommon::SFX_REWARD_POPUP);
}

void UITabDungeonReward::SetData() {
    const IStageServices* stage = Stage();
    if (stage == nullptr) return;
    const DungeonType type = stage->DungeonType();
    StageHud::SetText(txtDungeonName, engine::text::TextKey(DungeonCaptionKey(type)));
    StageHud::SetShown(_objSkillPopup, type == DungeonType::SKILL);
    StageHud::SetShown(_objCoinPopup, type == DungeonType::COIN);
    // Materials are the fallback, so a new dungeon type lands in this popup unless it gets its own
    // branch.
    StageHud::SetShown(_objItemPopup, type != DungeonType::SKILL && type != DungeonType::COIN);
    if (type == DungeonType::SKILL) {
        SetSkills();
        return;
    }
    if (type == DungeonType::COIN) {
        // Remembered so that Update can tell when the amount has changed.
        _shownCoin = stage->DungeonRewardCoin();
        StageHud::SetText(_txtCoin, UtilityFunctions::GetAmountWithComma(_shownCoin));
        return;
    }
    // The last run may have filled more slots than this one, so they are all hidden first.
    for (const auto& entry : _objMaterial) StageHud::SetShown(entry, false);
    const MaterialBaseData& materials = GameBaseData::Instance().materialBaseData;
    std::size_t next = 0;
    // Counts the entries drawn, not those won, so that a list longer than the slots is still
    // centred properly.
    const std::size_t shown = std::min(stage->DungeonRewardMaterials().size(), _objMaterial.size());
    for (const MyMaterialInfo& won : stage->DungeonRewardMaterials()) {
        if (next >= _objMaterial.size()) break;
        StageHud::SetShown(_objMaterial[next], true);
        PlaceMaterial(next, shown);
        if (engine::ui::Image* icon = _imgMaterial[next].get()) icon->SetSprite(materials.GetMaterialSprite(won.type));
        StageHud::SetText(_txtMaterial[next], fmt::format("{}", won.amount));
        ++next;
    }
}

void UITabDungeonReward::SetSkills() {
    const IStageServices* stage = Stage();
    if (stage == nullptr) return;
    const std::vector<Enum_SkillType>& skills = stage->DungeonRewardSkills();
    const std::vector<int>& skillPoints = stage->DungeonRewardSkillPoints();
    for (const auto& cell : _skillCell)
        if (cell) cell->gameObject().SetActive(false);
    const GameBaseData& data = GameBaseData::Instance();
    for (std::size_t i = 0; i < skills.size() && i < _skillCell.size(); ++i) {
        UISkillCell* cell = _skillCell[i].get();
        if (cell == nullptr) continue;
        const Enum_SkillType skill = skills[i];
        cell->gameObject().SetActive(true);
        cell->SetData(nullptr, true, skill);
        const SkillInfo* info = data.GetSkillInfo(skill);
        if (i < _txtSkillName.size()) StageHud::SetText(_txtSkillName[i], info != nullptr ? DataTexts::SkillName(*info) : std::string());
        // A point list shorter than the skill list shows "+0" for the skills it does not cover.
        const int points = i < skillPoints.size() ? skillPoints[i] : 0;
        if (i < _txtSkillGain.size()) StageHud::SetText(_txtSkillGain[i], fmt::format("+{}", points));
    }
}

void UITabDungeonReward::Update() {
    const IStageServices* stage = Stage();
    // The text is formatted again only when the coin total differs from the one shown, not on
    // every frame.
    if (stage == nullptr || stage->DungeonType() != DungeonType::COIN || stage->DungeonRewardCoin() == _shownCoin) return;
    _shownCoin = stage->DungeonRewardCoin();
    StageHud::SetText(_txtCoin, UtilityFunctions::GetAmountWithComma(_shownCoin));
}

void UITabDungeonReward::PlaceMaterial(std::size_t index, std::size_t shown) {
    engine::GameObject* entry = _objMaterial[index].get();
    if (entry == nullptr) return;
    // Rows of four, each centred on what it holds; a single row sits in the middle.
    const std::size_t row = index / MaterialColumns;
    // Needs index < shown, or the unsigned subtraction wraps around. Example for index 5 of 6: row
    // 1 holds 6 - 4 = 2 entries, the column is 1, and x is (1 - 0.5) times the spacing, half a
    // step right of centre; index 4 sits half a step left.
    const std::size_t inRow = std::min<std::size_t>(MaterialColumns, shown - row * MaterialColumns);
    const float x = (static_cast<float>(index % MaterialColumns) - static_cast<float>(inRow - 1) / 2.0f) * MaterialSpacing;
    // There are just two row heights: each row after the first gets -130, so a third row would
    // cover the second.
    const float y = shown <= MaterialColumns ? 40.0f : (row == 0 ? 130.0f : -130.0f);
    engine::ui::RectTransform::Of(*entry)->SetAnchoredPosition({x, y});
}

void UITabDungeonReward::ClickClaim() {
    BotUIController* bot = botUIController.get();
    if (bot == nullptr) return;
    bot->ToggleTab(EnumBotTab::DungeonReward);
    if (IStageServices* stage = bot->Stage()) stage->SetCoinUI();
}
