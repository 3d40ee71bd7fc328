/*
 * Runs the battle-pass tab: a gauge of kills toward the current goal above a scroll list with one
 * row per step. Showing the tab refreshes the gauge at once and leaves the list to Update, where
 * SetData rebuilds the rows, scrolls to the current step and starts a one-second gauge poll. A
 * claim in a row comes back through AfterClaim, which refreshes the gauge and the existing rows.
 * nextGoalValue links these paths: a negative value means no goal, which empties the gauge and
 * stops the poll.
 */
#include "game/menus/battlepass/UITabBattlePass.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/common/EquipView.h"
#include "game/menus/common/MenuGauge.h"
#include "game/menus/common/TabPanel.h"
#include "game/menus/battlepass/UIBattlePassCell.h"
#include "game/model/GameBaseData.h"
#include "game/player/UserData.h"

#include <algorithm>
#include <string>

UserData* UITabBattlePass::User() const { return EquipView::Record(userData); }

// The cells are built on the first frame of the showing rather than inside the activation itself, where
// objects made under the panel are not active yet and their routines could not start.
void UITabBattlePass::OnEnable() {
    SetGaugeValue();
    UpdateGauge();
    _pendingSetData = true;
}

void UITabBattlePass::Update() {
    if (!_pendingSetData) return;
    // Cleared before the work, so each showing leads to a single rebuild and later frames return
    // at once.
    _pendingSetData = false;
    SetData();
}

// Has to run before UpdateGauge, which trusts nextGoalValue. A missing record counts as having no
// goal.
void UITabBattlePass::SetGaugeValue() {
    const UserData* user = User();
    nextGoalValue = user ? GameBaseData::Instance().battlePassData.GetNextGoalCount(user->nextBattlePassIdx) : -1;
    if (slider) {
        slider->SetMinValue(0);
        slider->SetMaxValue(nextGoalValue < 0 ? 0.0f : static_cast<float>(nextGoalValue));
    }
}

void UITabBattlePass::UpdateGauge() {
    const UserData* user = User();
    // The poll comes through here too, so it ends itself once there is no goal or no record left
    // to show.
    if (nextGoalValue < 0 || !user) {
        if (slider) slider->SetValueWithoutNotify(0);
        if (txtSlider) txtSlider->SetText("");
        StopCoroutine(RefreshName);
        return;
    }
    const int count = user->currentBattlePassKillCount;
    if (slider) slider->SetValueWithoutNotify(static_cast<float>(count));
    if (txtSlider) txtSlider->SetTextKey("battlepass.progress", {std::to_string(count), std::to_string(nextGoalValue)});
}

// Stopping by name first keeps a single poll, however often the tab is rebuilt or a reward
// claimed.
void UITabBattlePass::RestartRefresh() {
    StopCoroutine(RefreshName);
    StartCoroutine(UpdateGaugeRoutine(), RefreshName);
}

engine::Routine UITabBattlePass::UpdateGaugeRoutine() {
    while (true) {
        co_await engine::WaitForSeconds(1.0f);
        UpdateGauge();
    }
}

void UITabBattlePass::SetData() {
    SetGaugeValue();
    UpdateGauge();
    // The references go before the row objects do, so Cell cannot hand out a row from the previous
    // showing, even if the method returns early below.
    uiBattlePassCells.clear();
    if (!listView) return;
    EquipView::ClearChildren(*listView);
    const auto& steps = GameBaseData::Instance().battlePassData.battlePassInfos;
    if (steps.empty()) return;
    engine::ui::UiNode list(&listView->gameObject(), &engine::ui::UiStyle::Default());
    UITabBattlePass* self = this;
    // The loop index is both the step number and the position in uiBattlePassCells, which is what
    // lets Cell look a row up directly.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        UIBattlePassCell* cell = UIBattlePassCell::Create(list, static_cast<int>(i), userData);
        // Create does not set this, and the row needs it at a claim to reach the stage's coin
        // counter.
        cell->botUIController = botUIController;
        cell->SetData(steps[i], static_cast<int>(i), [self] { self->AfterClaim(); });
        uiBattlePassCells.emplace_back(cell);
    }
    // Waits until all rows exist, since the scroll range comes from the height of the whole
    // content.
    ScrollToCurrent();
    if (nextGoalValue >= 0) RestartRefresh();
}

void UITabBattlePass::ScrollToCurrent() {
    const UserData* user = User();
    auto* content = engine::ui::RectTransform::Of(listView->gameObject());
    auto* layout = listView->gameObject().GetComponent<engine::ui::VerticalLayoutGroup>();
    if (!user || !content || !layout) return;
    // Forces the layout now; otherwise the sizes read below would not yet count the rows just
    // added.
    layout->Rebuild();
    const float viewport = scroll && scroll->viewport() ? scroll->viewport()->size().y : 0.0f;
    const float rowHeight = uiBattlePassCells.empty()
                                ? 0.0f
                                : engine::ui::RectTransform::Of(uiBattlePassCells.front()->gameObject())->size().y + layout->spacing();
    // With rows 190 apart, content 1900 high and a view of 800, the furthest offset is 1100. Step
    // 3 scrolls to (3 - 1) * 190 = 380, step 0 gives -190 and is held at 0, and step 9 gives 1520
    // and is held at 1100. Content shorter than the view makes the limit 0, which keeps the
    // clamp's bounds in order.
    const float furthest = std::max(0.0f, content->size().y - viewport);
    // The current goal at the top of the view, one row of the past above it.
    const float y = std::clamp((static_cast<float>(user->nextBattlePassIdx) - 1.0f) * rowHeight, 0.0f, furthest);
    // Leftover scrolling speed would carry the list away from the position set next.
    if (scroll) scroll->StopMovement();
    content->SetAnchoredPosition({content->anchoredPosition().x, y});
}

// Runs inside the claiming row's ClickClaim, so the rows are updated in place: a rebuild would
// remove the row whose callback is still executing. Every row is refreshed because a moved
// nextBattlePassIdx also changes the look of its neighbours.
void UITabBattlePass::AfterClaim() {
    SetGaugeValue();
    UpdateGauge();
    if (nextGoalValue >= 0) RestartRefresh();
    for (auto& cell : uiBattlePassCells)
        if (cell) cell->UpdateStatus();
}

UIBattlePassCell* UITabBattlePass::Cell(int idx) const {
    if (idx < 0 || static_cast<std::size_t>(idx) >= uiBattlePassCells.size()) return nullptr;
    return uiBattlePassCells[static_cast<std::size_t>(idx)].get();
}

void UITabBattlePass::Close() {
    BotUIController* bot = botUIController.get();
    // The toggle closes only while this tab is the current one; with another tab or none open, the
    // same call would open it.
    if (bot) bot->ToggleTab(EnumBotTab::BattlePass);
}

UITabBattlePass* UITabBattlePass::Build(engine::ui::UiNode& tabs, BotUIController& bot) {
    TabPanel panel = TabPanel::Create(tabs, bot, EnumBotTab::BattlePass, "battlepass.title");
    auto* tab = panel.root.Add<UITabBattlePass>();
    tab->userData = bot.userData;
    tab->botUIController = &bot;
    panel.OnClose([tab] { tab->Close(); });

    MenuGauge gauge = MenuGauge::Create(panel.body, "Gauge", 900, 60, "ui/bar_fill_xp", 34);
    gauge.node.Top(0);
    tab->slider = gauge.slider;
    tab->txtSlider = gauge.caption;

    // The inset of 80 leaves room for the gauge, which is 60 high.
    engine::ui::UiNode steps = panel.body.Child("Steps").Stretch(0, 0, 0, 80);
    engine::ui::UiNode list = TabPanel::ScrollList(steps);
    // The returned node is the content that holds the rows; the ScrollRect that moves it sits on
    // the "List" child of steps.
    tab->listView = &list.gameObject()->transform();
    tab->scroll = steps.gameObject()->transform().Find("List")->gameObject().GetComponent<engine::ui::ScrollRect>();
    return tab;
}
