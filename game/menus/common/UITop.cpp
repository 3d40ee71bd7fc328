/*
 * Reflects the player's record in the bar's buttons and gauges and passes clicks on to the popup
 * layer or the bottom menu. The battle-pass part is polled by a routine that starts with each
 * showing. The rebirth lock is set on showing, while the rebirth gauge and alert change only when
 * their setters are called. Wired references are tested before use, so a bar with parts left out
 * still works.
 */
#include "game/menus/common/UITop.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/PopupManager.h"
#include "game/framework/ui/PopupWindow.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/settings/UIPopupSetting.h"
#include "game/model/GameBaseData.h"
#include "game/player/DataManager.h"
#include "game/player/UserData.h"

#include <fmt/format.h>

void UITop::Start() { _isActiveSettings = false; }

void UITop::OnEnable() {
    // The routine dies with the bar's deactivation; every showing starts a fresh one.
    StartCoroutine(CheckKillCount(), "CheckKillCount");
    SetRebirthIcon();
}

engine::Routine UITop::CheckKillCount() {
    while (true) {
        // Updated before the first wait, so the gauge is right as soon as the bar appears.
        UpdateBattlePassGauge();
        co_await engine::WaitForSeconds(BattlePassRefreshSeconds);
    }
}

UserData* UITop::User() const {
    // A wired record wins over the data manager's. With neither, the result is null, which the
    // setters below check for.
    if (userData) return userData;
    if (!DataManager::HasInstance()) return nullptr;
    DataManager* manager = DataManager::Instance();
    return manager ? manager->UserData() : nullptr;
}

BotUIController* UITop::Bot() const {
    return botUIController.get();
}

void UITop::ClickSettings() {
    if (_isActiveSettings)
        CloseSetting();
    else
        OpenSettings();
}

void UITop::OpenSettings() {
    using TrellFramework::Popup::PopupManager;
    using TrellFramework::Popup::PopupWindow;
    UserData* user = User();
    auto* window = PopupManager::Instance().ShowPopup<PopupWindow>(
        UIPopupSetting::TemplateId, false, false, false, [user](TrellFramework::Popup::PopupBase* popup) {
            if (auto* setting = popup->GetComponent<UIPopupSetting>()) setting->userData = user;
        });
    // Without a window the flag stays false, so the next click tries to open again.
    if (!window) return;
    // Covers closings that do not start from this bar; with the flag left true, the next click
    // would try to close a popup already gone.
    window->onClose = [this] {
        _isActiveSettings = false;
        _objSettings.reset();
    };
    _objSettings = &window->gameObject();
    _isActiveSettings = true;
}

void UITop::CloseSetting() {
    _isActiveSettings = false;
    // The pointer is taken before the reference is reset. Close comes last, and if onClose then
    // clears the same two members again, nothing changes.
    engine::GameObject* popup = _objSettings.get();
    _objSettings.reset();
    if (!popup) return;
    if (auto* window = popup->GetComponent<TrellFramework::Popup::PopupWindow>()) window->Close();
}

void UITop::ClickRebirth() {
    if (BotUIController* bot = Bot()) bot->ToggleTab(EnumBotTab::Rebirth);
}

void UITop::ClickBattlePass() {
    if (BotUIController* bot = Bot()) bot->ToggleTab(EnumBotTab::BattlePass);
}

void UITop::SetRebirthIcon() {
    const UserData* user = User();
    // A missing record counts as locked. The lock follows the record's flag, not the stage number
    // that fills the gauge.
    const bool open = user && user->isOverStage30;
    if (btnRebirth) btnRebirth->SetInteractable(open);
    if (objRebirthLock) objRebirthLock->SetActive(!open);
    if (txtRebirthIcon) txtRebirthIcon->SetTextKey(open ? "menu.rebirth" : "menu.rebirth_locked");
}

void UITop::SetRebirthGauge() {
    const UserData* user = User();
    if (!imgRebirthGauge || !user) return;
    const int stage = user->StageNum();
    // Stage 15 gives 15/31, about 0.48; stage 31 and above give 1. The casts matter, since
    // whole-number division would give 0 for every stage below 31.
    imgRebirthGauge->SetFillAmount(stage >= RebirthGaugeStage
                                       ? 1.0f
                                       : static_cast<float>(stage) / static_cast<float>(RebirthGaugeStage));
}

void UITop::SetRebirthAlert(bool isActive) {
    if (objRebirthAlert) objRebirthAlert->SetActive(isActive);
}

void UITop::UpdateBattlePassGauge() {
    const UserData* user = User();
    if (!user || !GameBaseData::HasInstance()) return;
    const int kills = user->currentBattlePassKillCount;
    const int goal = GameBaseData::Instance().battlePassData.GetNextGoalCount(user->nextBattlePassIdx);
    // A goal of -1 stands for no further goal: count, alert, gauge and animation are all cleared,
    // so nothing from the last goal stays visible.
    if (goal == -1) {
        if (txtBattlePassCount) txtBattlePassCount->SetText({});
        if (objBattlePassAlert) objBattlePassAlert->SetActive(false);
        if (imgBattlePassGauge) imgBattlePassGauge->SetFillAmount(0.0f);
        if (animBattlePass) animBattlePass->SetEnabled(false);
        return;
    }
    if (txtBattlePassCount) txtBattlePassCount->SetText(fmt::format("<color=#FFC200>{}</color>/ {}", kills, goal));
    const bool due = kills >= goal;
    if (objBattlePassAlert) objBattlePassAlert->SetActive(due);
    if (animBattlePass) animBattlePass->SetEnabled(due);
    // 30 kills of 40 fill 0.75. A goal of 0 counts as full, which avoids dividing by zero; 60 of
    // 40 is passed on as 1.5, not cut to 1 here.
    if (imgBattlePassGauge)
        imgBattlePassGauge->SetFillAmount(goal > 0 ? static_cast<float>(kills) / static_cast<float>(goal) : 1.0f);
}
