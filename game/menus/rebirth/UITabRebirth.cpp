/*
 * Offers a rebirth, plays its sequence and lists the auras to wear. While the tab is open a
 * routine recomputes the offer every second. A tap goes from ClickRebirth through the confirmation
 * to StartRebirth, which runs DoRebirthStep; that routine fixes nextRebirthPoint, animates the
 * gauge, adds the points, closes the tab and calls SetRebirth on the stage. _rebirthing marks a
 * sequence whose points are still to be added, so that either the routine or OnDisable adds them,
 * but not both.
 */
#include "game/menus/rebirth/UITabRebirth.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/text/Texts.h"
#include "game/characters/HunterPaladin.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/common/UIPopupConfirm.h"
#include "game/menus/equipment/PreviewHero.h"
#include "game/menus/rebirth/UIAuraCell.h"
#include "game/model/DataTexts.h"
#include "game/model/GameBaseData.h"
#include "game/player/DataManager.h"
#include "game/rules/RebirthRules.h"
#include "game/player/UserData.h"
#include "game/player/UtilityFunctions.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

UserData* UITabRebirth::User() const { return userData ? userData.get() : DataManager::Current(); }

IStageServices* UITabRebirth::Stage() const { return botUIController ? botUIController->Stage() : nullptr; }

void UITabRebirth::OnEnable() { SetData(); }

void UITabRebirth::OnDisable() {
    _gaugeTween.Kill();
    // Closed under the sequence (another tab's button, the back key): the rebirth that was asked for still
    // happens, only its show is cut short.
    if (_rebirthing) {
        _rebirthing = false;
        SetRebirthData();
        if (IStageServices* stage = Stage()) stage->SetRebirth();
    }
}

// Also hides the stone and the blocker that an interrupted sequence may have left showing.
// SetEarnPoint must come before SetNextGetPointUi, which prints its result. Stopping the poll by
// name before starting it keeps it to one.
void UITabRebirth::SetData() {
    isTimeToIncreaseNum = false;
    if (fxRebirthStone) fxRebirthStone->SetActive(false);
    if (blockPanel) blockPanel->SetActive(false);
    SetEarnPoint();
    SetNextGetPointUi();
    SetRebirthPointUi();
    UpdateAuraStatus();
    StopCoroutine(UpdateNextRebirthPointName);
    StartCoroutine(UpdateNextRebirthPoint(), UpdateNextRebirthPointName);
    ApplyNewSkin();
    ApplyAura();
}

void UITabRebirth::SetEarnPoint() {
    const UserData* user = User();
    nextRebirthPoint = user ? RebirthRules::EarnPoint(user->StageNum()) : 0;
}

// The label and the offer can differ: with a best stage of 80 and the hero on 45, the text says 80
// while the points and the button follow 45.
void UITabRebirth::SetNextGetPointUi() {
    const UserData* user = User();
    const int stage = user ? user->StageNum() : 0;
    // The best stage of this run: the offer below is earned from the stage the hero stands on.
    const int best = user ? std::max(user->CurrentMaxStage(), stage) : 0;
    if (txtStageNum) txtStageNum->SetTextKey("rebirth.max_stage", {std::to_string(best)});
    if (txtGetRebirthPoint) txtGetRebirthPoint->SetText("x" + std::to_string(nextRebirthPoint));
    // The sequence keeps its own button state: the offer must not come back under the blocker.
    const bool offer = RebirthRules::CanRebirth(stage);
    if (btnRebirth) btnRebirth->SetActive(offer);
    if (btnDisabled) btnDisabled->SetActive(!offer);
}

void UITabRebirth::SetRebirthPointUi() {
    const UserData* user = User();
    if (user == nullptr) return;
    const std::string bonus = UtilityFunctions::GetAmountWithComma(user->rebirthLv * RebirthRules::PercentPerLevel) + "%";
    if (txtRebirthLv) txtRebirthLv->SetTextKey("common.level", {std::to_string(user->rebirthLv)});
    if (txtPlusPower) txtPlusPower->SetText(bonus);
    if (txtPlusHp) txtPlusHp->SetText(bonus);
    nextLevelUpPoint = GameBaseData::Instance().auraBaseData.GetRebirthLvUpPoint(user->rebirthLv);
    if (txtRebirthGaugeValue)
        txtRebirthGaugeValue->SetText(std::to_string(user->rebirthPoint) + " / " + std::to_string(nextLevelUpPoint));
    if (rebirthSlider) {
        // The maximum goes in before the value, so the value is measured against the right range.
        // The floor of 1 keeps that range from being empty if the table gives 0.
        rebirthSlider->SetMaxValue(static_cast<float>(std::max(nextLevelUpPoint, 1)));
        rebirthSlider->SetValueWithoutNotify(static_cast<float>(user->rebirthPoint));
    }
}

// Has no end of its own; SetData and DoRebirthStep stop it by name. Polling is needed because the
// stage can change behind the open tab.
engine::Routine UITabRebirth::UpdateNextRebirthPoint() {
    while (true) {
        co_await engine::WaitForSeconds(1.0f);
        SetEarnPoint();
        SetNextGetPointUi();
    }
}

// Leaves the record untouched: the rebirth begins only in StartRebirth, which checks the
// conditions again. The popup may outlive the tab, hence the Ref.
void UITabRebirth::ClickRebirth() {
    const UserData* user = User();
    if (_rebirthing || user == nullptr || !RebirthRules::CanRebirth(user->StageNum())) return;
    AudioManager::PlayEffect(SoundCommon::SFX_COMMON_BUTTON);
    engine::Ref<UITabRebirth> self(this);
    using engine::text::Texts;
    UIPopupConfirm::Show(Texts::Get("rebirth.confirm.title"), RebirthOfferText(), [self] {
        if (self) self->StartRebirth();
    }, UIPopupConfirm::Choice{Texts::Get("rebirth.confirm.action"), Texts::Get("common.cancel"), true});
}

std::string UITabRebirth::RebirthOfferText() const {
    const UserData* user = User();
    if (user == nullptr) return {};
    const AuraBaseData& auras = GameBaseData::Instance().auraBaseData;
    const int earned = RebirthRules::EarnPoint(user->StageNum());
    // Computed from the level and points handed over, not by changing the record, so cancelling
    // the confirmation has nothing to undo.
    const RebirthRules::Gauge after = RebirthRules::Fill({user->rebirthLv, user->rebirthPoint}, earned, auras);
    std::string unlocked;
    // Names the auras unlocked by the levels gained: going from level 3 to 5 lists those that need
    // 4 or 5, but not those that need 3.
    for (const AuraInfo& aura : auras.auraInfos)
        if (aura.unlockLv > user->rebirthLv && aura.unlockLv <= after.level)
            unlocked += (unlocked.empty() ? "" : ", ") + DataTexts::AuraName(aura);
    using engine::text::Texts;
    const std::string lost =
        Texts::Format("rebirth.confirm.lost", user->StageNum(), user->powerLv, user->hpLv, user->recoveryLv);
    std::string gained = Texts::Format("rebirth.confirm.gained", earned, user->rebirthLv, after.level,
                                       user->rebirthLv * RebirthRules::PercentPerLevel,
                                       after.level * RebirthRules::PercentPerLevel);
    if (!unlocked.empty()) gained += Texts::Format("rebirth.confirm.aura", unlocked);
    return lost + "\n\n" + gained;
}

void UITabRebirth::StartRebirth() {
    const UserData* user = User();
    // Asked for while the tab showed; the stage may have fallen to 30 meanwhile, or the tab closed.
    if (_rebirthing || user == nullptr || !RebirthRules::CanRebirth(user->StageNum()) ||
        !gameObject().activeInHierarchy())
        return;
    if (blockPanel) blockPanel->SetActive(true);
    StartCoroutine(DoRebirthStep(), DoRebirthStepName);
    AudioManager::PlayEffect(SoundCommon::SFX_REBIRTH_POPUP);
}

// Takes 1.3 + 1.0 + 0.5 = 2.8 seconds before the points reach the record; until then only the
// display moves.
engine::Routine UITabRebirth::DoRebirthStep() {
    _rebirthing = true;
    // The offer is fixed at the tap: the stage may still change behind the panel.
    StopCoroutine(UpdateNextRebirthPointName);
    SetEarnPoint();
    if (fxRebirthStone) fxRebirthStone->SetActive(true);
    co_await engine::WaitForSeconds(StoneSeconds);

    const UserData* user = User();
    const int have = user ? user->rebirthPoint : 0;
    // The bar stops at the current level's need even when more was earned: 70 points plus 50 with
    // 100 needed shows 100. SetRebirthData still adds the full 50.
    nextGaugePoint = std::min(have + nextRebirthPoint, nextLevelUpPoint);
    if (rebirthSlider)
        _gaugeTween = engine::anim::DOValue(*rebirthSlider, static_cast<float>(nextGaugePoint), GaugeSeconds)
                          .SetEase(engine::anim::Ease::OutQuad);
    co_await engine::WaitForSeconds(GaugeSeconds);

    if (txtRebirthGaugeValue)
        txtRebirthGaugeValue->SetText(std::to_string(nextGaugePoint) + " / " + std::to_string(nextLevelUpPoint));
    co_await engine::WaitForSeconds(SettleSeconds);

    SetRebirthData();
    // Cleared after the points are added and before Close, because hiding the tab runs OnDisable,
    // which would add them a second time if the flag were still set.
    _rebirthing = false;
    // Fetched into a local before Close, so the last call needs no member of the tab.
    IStageServices* stage = Stage();
    // Closing hides this tab and ends this routine's owner's routines: nothing of this object runs after.
    Close();
    if (stage != nullptr) stage->SetRebirth();
}

void UITabRebirth::SetRebirthData() {
    UserData* user = User();
    if (user == nullptr) return;
    RebirthRules::AddRebirthPoints(*user, nextRebirthPoint, GameBaseData::Instance().auraBaseData);
    // Read again because the added points may have raised the level, and with it the need.
    nextLevelUpPoint = GameBaseData::Instance().auraBaseData.GetRebirthLvUpPoint(user->rebirthLv);
}

void UITabRebirth::UpdateAuraStatus() {
    engine::Transform* list = listView.get();
    if (list == nullptr || auraCell == nullptr) return;
    // Runs backwards, so the indexes still to visit stay valid even if a child leaves the list.
    for (int i = list->childCount() - 1; i >= 0; --i) {
        engine::GameObject& old = list->GetChild(i)->gameObject();
        // Destruction waits for the frame's end: hide and rename at once, so the layout and a lookup by
        // name see only the new cells.
        old.SetActive(false);
        old.SetName("Removed");
        engine::Destroy(&old);
    }
    const engine::Ref<UITabRebirth> self(this);
    for (const AuraInfo& info : GameBaseData::Instance().auraBaseData.auraInfos) {
        engine::GameObject* object = engine::Instantiate(*auraCell, list);
        object->transform().SetLocalScale(engine::Vector3::one());
        object->SetName("Aura" + std::to_string(info.id));
        auto* cell = object->GetComponent<UIAuraCell>();
        if (cell == nullptr) continue;
        // Set before SetData, which reads the record through it; an empty one makes the cell fall
        // back to the data manager's, as this tab does.
        cell->userData = userData;
        cell->SetData(info, [self] {
            if (self) self->ApplyNewAuraStatus();
        });
    }
}

// Rebuilds the whole list, because the aura worn before must lose its tag as the new one gains it.
// The cast gives null for a hero of another class or for no hero, and the step is then skipped.
void UITabRebirth::ApplyNewAuraStatus() {
    UpdateAuraStatus();
    ApplyAura();
    if (IStageServices* stage = Stage())
        if (auto* paladin = dynamic_cast<HunterPaladin*>(stage->Hero())) paladin->ApplyAura();
}

void UITabRebirth::ApplyAura() {
    if (_preview) _preview->ApplyAura();
}

void UITabRebirth::ApplyNewSkin() {
    if (_preview) _preview->ApplyNewSkin();
}

void UITabRebirth::Close() {
    BotUIController* bot = botUIController.get();
    if (bot != nullptr) bot->ToggleTab(EnumBotTab::Rebirth);
}
