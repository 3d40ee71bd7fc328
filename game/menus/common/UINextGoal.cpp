#include "game/menus/common/UINextGoal.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/menus/common/EquipView.h"
#include "game/player/UserData.h"

void UINextGoal::OnEnable() {
    _shown = {};
    Refresh();
}

void UINextGoal::Update() { Refresh(); }

void UINextGoal::Refresh() {
    engine::ui::Text* text = txtGoal.get();
    const UserData* user = EquipView::Record(userData);
    if (text == nullptr || user == nullptr) return;
    const bool show = !(hidden && hidden());
    if (text->gameObject().activeSelf() != show) text->gameObject().SetActive(show);
    NextGoal::Line line = NextGoal::For(*user);
    if (line == _shown) return;
    text->SetTextKey(line.key, line.args);
    _shown = std::move(line);
}
