/*
 * Switches a hero cell's marks: the worn tag is on when the cell's hero is the one the stage
 * reports, judged by the record's id after SetData and by the cell's own id when the cell is
 * enabled.
 */
#include "game/menus/equipment/UICellHero.h"

#include "engine/core/GameObject.h"
#include "game/menus/common/BotUIController.h"

int UICellHero::StageHeroIdx(const BotUIController* bot) {
    const IStageServices* stage = bot != nullptr ? bot->Stage() : nullptr;
    // Without a stage the answer is 0, so a cell with id 0 then counts as worn.
    return stage != nullptr ? stage->GetHeroIdx() : 0;
}

void UICellHero::OnEnable() { CheckActiveDummy(); }

void UICellHero::SetData(const HunterInfo& info) {
    hunterInfo = info;
    CheckActive();
}

void UICellHero::CheckActive() {
    // Without a record the tag keeps its last state.
    if (!hunterInfo) return;
    if (engine::GameObject* tag = _tagEquip.get()) tag->SetActive(hunterInfo->Id() == StageHeroIdx(botUIController.get()));
}

void UICellHero::CheckActiveDummy() {
    if (engine::GameObject* tag = _tagEquip.get()) tag->SetActive(id == StageHeroIdx(botUIController.get()));
}

void UICellHero::SetSelected(bool isSelected) {
    if (engine::GameObject* mark = _objSelect.get()) mark->SetActive(isSelected);
}
