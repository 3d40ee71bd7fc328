/*
 * Builds one row of the battle-pass list and keeps it in step with the player's record. Create
 * lays out the nodes once, SetData binds a step and its callback, and ShowPlace picks the look by
 * comparing battlePassIdx with the record's nextBattlePassIdx. One-second routines then re-read
 * the record: the kill count for the current step, the item level for an equipment step not yet
 * passed. A press on Claim goes through BattlePassClaim and ends in onComplete, where the owner
 * refreshes its rows.
 */
#include "game/menus/battlepass/UIBattlePassCell.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "game/rules/BattlePassClaim.h"
#include "game/menus/common/EquipView.h"
#include "game/menus/common/MenuGauge.h"
#include "game/menus/common/TabPanel.h"
#include "game/model/GameBaseData.h"
#include "game/player/UserData.h"
#include "game/player/UtilityFunctions.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundCommon.h"
#include "game/menus/common/BotUIController.h"
#include "game/stage/StageHud.h"

#include <algorithm>
#include <string>

namespace {

constexpr float SlotSize = 140.0f;
constexpr float CellHeight = 176.0f;

}  // namespace

UserData* UIBattlePassCell::User() const { return EquipView::Record(userData); }

// ShowPlace starts its routines without looking for ones already running, so both of its callers
// come through here first. HideClaimFx is left running on purpose: a refresh right after a claim
// must not cut the flash short or leave it lit.
void UIBattlePassCell::StopRoutines() {
    StopCoroutine(CheckKillCountName);
    StopCoroutine(CheckUserLevelName);
}

void UIBattlePassCell::SetData(const BattlePassInfo& info, int idx, std::function<void()> OnComplete) {
    StopRoutines();
    battlePassInfo = info;
    battlePassIdx = idx;
    onComplete = std::move(OnComplete);
    // The count starts again from 0 after each claim: past the first goal, the kills are more kills.
    if (txtGoal)
        txtGoal->SetTextKey(idx == 0 ? "battlepass.goal_first" : "battlepass.goal_more",
                            {std::to_string(idx + 1), std::to_string(info.killCount)});
    // Coin steps, and equipment whose lookup gives null, both end up with the coin pile as their
    // picture.
    const bool item = info.rewardType == Enum_BattlePassRewardType::Equipment;
    if (imgReward) {
        const EquipInfo* equip = item ? GameBaseData::Instance().equipBaseData.GetEquipInfo(info.equipType, info.equipId) : nullptr;
        imgReward->SetSprite(equip ? equip->img : std::string("icons/coin_pile"));
    }
    // The grade frame carries the grade's letter, so the grade reads without its colour.
    if (imgGrades) imgGrades->SetSprite(EquipView::GradeFrameArt(item ? info.equipGrade : Enum_Grade::Common));
    ShowPlace();
}

// Relies on the step stored by SetData. The goal text and the reward art do not depend on
// progress, so only the place-dependent parts are redone.
void UIBattlePassCell::UpdateStatus() {
    StopRoutines();
    ShowPlace();
}

// With nextBattlePassIdx at 3, steps 0 to 2 take the first branch, step 3 is the current one and
// runs to the end, and step 4 onward is locked. Without a record nothing is touched and the row
// keeps its last look.
void UIBattlePassCell::ShowPlace() {
    const UserData* user = User();
    if (!user) return;
    const int next = user->nextBattlePassIdx;
    const bool item = battlePassInfo.rewardType == Enum_BattlePassRewardType::Equipment;
    if (battlePassIdx < next) {
        const auto& claimed = user->myBattlePassRewardIdx;
        // A passed step is not necessarily a collected one: the list of claimed indices decides
        // between the claimed mark and the Claim button.
        const bool done = std::find(claimed.begin(), claimed.end(), battlePassIdx) != claimed.end();
        StageHud::SetShown(objGaugeMax, true);
        StageHud::SetShown(objLock, false);
        StageHud::SetShown(objClaimed, done);
        StageHud::SetShown(objClaim, !done);
        // A range of 1 with the value 1 draws a full bar without having to know the goal of a step
        // already passed.
        if (slider) {
            slider->SetMaxValue(1);
            slider->SetValueWithoutNotify(1);
        }
        if (txtCount) txtCount->SetText("");
        SetCompleteCaption();
        return;
    }
    // An item's level follows the player, so it is polled even on a locked row; a coin amount is
    // fixed and written once.
    if (item) {
        UpdateRewardLv();
        StartCoroutine(CheckUserLevel(), CheckUserLevelName);
    } else if (txtRewards) {
        txtRewards->SetText(UtilityFunctions::GetAmountWithComma(battlePassInfo.coinAmount));
    }
    StageHud::SetShown(objGaugeMax, false);
    StageHud::SetShown(objClaimed, false);
    if (battlePassIdx > next) {
        StageHud::SetShown(objLock, true);
        StageHud::SetShown(objClaim, false);
        if (slider) {
            slider->SetMaxValue(1);
            slider->SetValueWithoutNotify(0);
        }
        if (txtCount) txtCount->SetText("");
        return;
    }
    // UpdateGauge reads nextGoal for its text and for the Claim button, so the goal has to be
    // stored before that call. The button's visibility on the current step is left to UpdateGauge
    // altogether.
    nextGoal = GameBaseData::Instance().battlePassData.GetNextGoalCount(next);
    StageHud::SetShown(objLock, false);
    // The floor of 1 keeps the slider from getting an empty or negative range when the goal is 0
    // or below.
    if (slider) slider->SetMaxValue(static_cast<float>(std::max(nextGoal, 1)));
    UpdateGauge();
    StartCoroutine(CheckKillCount(), CheckKillCountName);
}

void UIBattlePassCell::UpdateGauge() {
    const UserData* user = User();
    if (!user) return;
    const int count = user->currentBattlePassKillCount;
    if (slider) slider->SetValueWithoutNotify(static_cast<float>(count));
    if (txtCount) txtCount->SetText(UtilityFunctions::GetAmountWithComma(count) + " / " + UtilityFunctions::GetAmountWithComma(nextGoal));
    // At a goal of 100, 99 kills keep Claim hidden and 100 or 120 show it. A goal of 0 or less
    // never offers a claim, although any count would reach it.
    StageHud::SetShown(objClaim, count >= nextGoal && nextGoal > 0);
}

void UIBattlePassCell::UpdateRewardLv() {
    if (const UserData* user = User(); user && txtRewards)
        txtRewards->SetTextKey("common.level", {std::to_string(BattlePassClaim::ItemLevel(*user))});
}

// Waits before its first update because ShowPlace has just drawn the gauge. The loop has no exit
// of its own; it ends when it is stopped by name.
engine::Routine UIBattlePassCell::CheckKillCount() {
    while (true) {
        co_await engine::WaitForSeconds(1.0f);
        UpdateGauge();
    }
}

// Kept apart from the kill poll because locked equipment rows need the level but have no count to
// follow.
engine::Routine UIBattlePassCell::CheckUserLevel() {
    while (true) {
        co_await engine::WaitForSeconds(1.0f);
        UpdateRewardLv();
    }
}

void UIBattlePassCell::SetCompleteCaption() {
    if (txtRewards) txtRewards->SetTextKey("battlepass.complete");
}

void UIBattlePassCell::ClickClaim() {
    UserData* user = User();
    // The rule is asked again at the press, whatever the button showed; a refusal leaves both the
    // record and the row unchanged.
    if (!user || !BattlePassClaim::CanClaim(*user, battlePassIdx)) return;
    BattlePassClaim::Claim(*user, battlePassIdx);
    // The claim may have changed the coins, so the battle's counter is redrawn; there may be no
    // stage to ask.
    if (IStageServices* stage = botUIController ? botUIController->Stage() : nullptr) stage->SetCoinUI();
    StageHud::SetShown(objClaimFx, true);
    StartCoroutine(HideClaimFx(), "HideClaimFx");
    AudioManager::PlayEffect(SoundCommon::SFX_REWARD_POPUP);
    // The kill poll has to end before the button is hidden, or its next tick could set objClaim
    // from the count again.
    StopRoutines();
    StageHud::SetShown(objClaim, false);
    StageHud::SetShown(objClaimed, true);
    SetCompleteCaption();
    // Comes last so the owner reads the record after the claim. In the battle-pass tab this leads
    // back into UpdateStatus on this same row.
    if (onComplete) onComplete();
}

engine::Routine UIBattlePassCell::HideClaimFx() {
    co_await engine::WaitForSeconds(0.8f);
    StageHud::SetShown(objClaimFx, false);
}

// Makes the nodes and fills the references only; the row shows no step until SetData is called on
// it.
UIBattlePassCell* UIBattlePassCell::Create(engine::ui::UiNode& list, int idx, UserData* user) {
    const auto& style = list.style();
    engine::ui::UiNode cell = TabPanel::Cell(list, "Step" + std::to_string(idx + 1), CellHeight);
    auto* c = cell.Add<UIBattlePassCell>();
    c->userData = user;

    engine::ui::UiNode slot = EquipView::ItemSlot(cell, "Reward", SlotSize);
    slot.Anchor({0, 0.5f}).Pos(18, 0);
    c->imgGrades = slot.image();
    // Both children are found by name and used without a null check, so the slot must keep its
    // "Item" and "Level" nodes.
    c->imgReward = slot.gameObject()->transform().Find("Item")->gameObject().GetComponent<engine::ui::Image>();
    c->txtRewards = slot.gameObject()->transform().Find("Level")->gameObject().GetComponent<engine::ui::Text>();
    c->txtRewards->SetWrap(false);
    c->txtRewards->SetFontSize(28);
    engine::ui::UiNode fx = slot.Child("ClaimFx").Stretch(-40, -40, -40, -40).Image("fx/flash_ring", style.gold);
    fx.NoHits();
    fx.Active(false);
    c->objClaimFx = fx.gameObject();

    engine::ui::UiNode goal = cell.Child("Goal").Anchor({0, 1}).Pos(180, -18).Size(520, 56);
    goal.Text("", style.heading.With(38).Aligned(engine::ui::TextAnchor::MiddleLeft));
    c->txtGoal = goal.text();
    MenuGauge gauge = MenuGauge::Create(cell, "Gauge", 500, 48, "ui/bar_fill_gold");
    gauge.node.Anchor({0, 0}).Pos(180, 24);
    c->slider = gauge.slider;
    c->txtCount = gauge.caption;
    engine::ui::UiNode full = gauge.node.Child("Full").Anchor({1, 0.5f}).Pos(28, 0).Size(64, 64).Image("icons/star", style.gold);
    full.NoHits();
    c->objGaugeMax = full.gameObject();

    UIBattlePassCell* self = c;
    // Claim, the claimed mark and the lock share one place and size at the right edge. ShowPlace
    // therefore has to show at most one of them, and the two marks take no hits.
    engine::ui::UiNode claim = cell.Child("Claim").Anchor({1, 0.5f}).Pos(-18, 0).Size(240, 130);
    claim.Button(style.positive, engine::text::TextKey("common.claim"), [self] { self->ClickClaim(); });
    c->objClaim = claim.gameObject();
    engine::ui::UiNode claimed = cell.Child("Claimed").Anchor({1, 0.5f}).Pos(-18, 0).Size(240, 130).Frame(style.wellFrame);
    claimed.NoHits();
    claimed.Child("Check").Anchor({0, 0.5f}).Pos(16, 0).Size(64, 64).Image("icons/check", style.gain).NoHits();
    claimed.Child("Caption").Stretch(80, 0, 8, 0).Text(engine::text::TextKey("battlepass.claimed"), style.caption.With(style.gain)).NoHits();
    c->objClaimed = claimed.gameObject();
    engine::ui::UiNode lock = cell.Child("Lock").Anchor({1, 0.5f}).Pos(-18, 0).Size(240, 130).Frame(style.wellFrame);
    lock.NoHits();
    lock.Child("Icon").Size(72, 72).Image("icons/lock").NoHits();
    c->objLock = lock.gameObject();
    return c;
}
