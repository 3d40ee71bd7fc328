/*
 * Keeps one text in step with the player's record by polling: each frame the goal is worked out
 * afresh, and the text is written only when the result differs from the line last written.
 */
#include "game/menus/common/UINextGoal.h"

#include "engine/core/GameObject.h"
#include "engine/text/Texts.h"
#include "engine/ui/Text.h"
#include "game/menus/common/EquipView.h"
#include "game/player/UserData.h"

// Forgetting the last line makes Refresh compare against an empty one, so a real goal is written
// again on every enabling.
void UINextGoal::OnEnable() {
    _shown = {};
    Refresh();
}

void UINextGoal::Update() { Refresh(); }

std::optional<UpgradePurchase::Stat> UINextGoal::DragonAdvice() const {
    const UserData* user = EquipView::Record(userData);
    // The test takes the current stage and the highest one, but the dragon is built for the
    // highest.
    if (user == nullptr || !dragonAt || !NextGoal::BackFromDragon(user->StageNum(), user->StageNumMax())) return std::nullopt;
    return UpgradeAdvice::Best(*user, dragonAt(user->StageNumMax()));
}

void UINextGoal::Refresh() {
    engine::ui::Text* text = txtGoal.get();
    const UserData* user = EquipView::Record(userData);
    if (text == nullptr || user == nullptr) return;
    const bool show = !(hidden && hidden());
    if (text->gameObject().activeSelf() != show) text->gameObject().SetActive(show);
    NextGoal::Line line = NextGoal::For(*user);
    if (const std::optional<UpgradePurchase::Stat> advice = DragonAdvice())
        line = {"goal.dragon_fell", {engine::text::Texts::KeyArg(StatUpgrades::Of(*advice).captionKey)}};
    if (line == _shown) return;
    text->SetTextKey(line.key, line.args);
    _shown = std::move(line);
}
