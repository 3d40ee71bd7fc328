/*
 * Offers coins for watching a reward advert, on a cycle of two countdowns. The first, kept in the
 * player record, drops once a second and ends by showing the button with a sum. The second gives
 * the button 600 ticks of 0.1 s; when it runs out or the reward is paid, the button is hidden and
 * the first restarts at 1200. Each routine is stopped by name before it is started again, so two
 * copies never count at once. coinRvAmount carries the sum from the offer to the payment.
 */
#include "game/stage/StageController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/player/UserData.h"
#include "game/player/UtilityFunctions.h"
#include "game/battle/IBattleMenu.h"
#include "game/services/AppEventManager.h"
#include "game/services/GoogleMobileAdsManager.h"
#include "game/stage/StageHud.h"

#include <cmath>
#include <limits>

int StageController::CoinAdAmount(int level, int stageNum) {
    const double amount = std::pow(1.006, level) * (static_cast<double>(stageNum) * 770.0 + 11000.0);
    // The negated comparison also sends infinity and NaN to the cap, since casting such a double
    // to int is undefined. Level 1 on stage 1 gives 1.006 x 11770 = 11840.62, so 11840.
    if (!(amount < static_cast<double>(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
    return static_cast<int>(amount);
}

void StageController::StartCoinAdIntervalTimer() {
    StopCoroutine(DoSetCoinAdIntervalTimerName);
    StartCoroutine(DoSetCoinAdIntervalTimer(), DoSetCoinAdIntervalTimerName);
}

engine::Routine StageController::DoSetCoinAdIntervalTimer() {
    co_await engine::WaitForSeconds(1.0f);
    while (true) {
        UserData& user = User();
        // Tested before the decrement, so a stored 1 becomes 0 on the first wake and the offer
        // comes on the second.
        if (user.coinAdIntervalTime <= 0) {
            user.coinAdIntervalTime = 0;
            TrySetCoinAdButton();
            co_return;
        }
        user.coinAdIntervalTime -= 1;
        co_await engine::WaitForSeconds(1.0f);
    }
}

void StageController::TrySetCoinAdButton() {
    UserData& user = User();
    if (user.coinAdIntervalTime >= CoinAdEarlyOfferBelow) return;
    // An interval routine still counting finds this 0 on its next wake, calls here again and ends.
    // With the button already up, that second call keeps the sum and only renews the ticks.
    user.coinAdIntervalTime = 0;
    engine::GameObject* button = hud.btnCoinAd.get();
    // An offer already on screen keeps the sum it showed (a lost stage must not shrink it before the tap);
    // only its minute starts again.
    const bool alreadyOffered = button != nullptr && button->activeSelf() && coinRvAmount > 0;
    if (button != nullptr) button->SetActive(true);
    if (!alreadyOffered) coinRvAmount = CoinAdAmount(user.GetLevel(), user.StageNum());
    StageHud::SetText(hud.txtCoinAdCoinAmount, UtilityFunctions::GetAmountWithComma(coinRvAmount));
    coinRvBtnCooltime = CoinAdButtonTicks;
    StopCoroutine(DoSetCoinAdButtonTimerName);
    StartCoroutine(DoSetCoinAdButtonTimer(), DoSetCoinAdButtonTimerName);
}

engine::Routine StageController::DoSetCoinAdButtonTimer() {
    if (engine::ui::Image* fill = hud.imgCoinAdTimer.get()) fill->SetFillAmount(0.0f);
    // Ticks are counted from the time that passed, not from one wait per tick: a wait ends on the first
    // frame after its time, and 600 of them would stretch the minute by a frame's share each.
    float carry = 0.0f;
    while (true) {
        co_await engine::NextFrame();
        carry += static_cast<float>(engine::Time::deltaTime);
        // A long frame can hold several ticks: 0.25 s takes two and carries 0.05 s into the next
        // frame.
        while (carry >= CoinAdTickSeconds) {
            carry -= CoinAdTickSeconds;
            if (coinRvBtnCooltime <= 0) {
                coinRvBtnCooltime = 0;
                HideAndResetCoinAdInterval();
                co_return;
            }
            coinRvBtnCooltime -= 1;
            if (engine::ui::Image* fill = hud.imgCoinAdTimer.get())
                fill->SetFillAmount(static_cast<float>(CoinAdButtonTicks - coinRvBtnCooltime) / CoinAdButtonTicks);
        }
    }
}

// Leaves the button's own routine running, so a caller must end it: the routine returns right
// after this call, and the paid reward stops it first.
void StageController::HideAndResetCoinAdInterval() {
    User().coinAdIntervalTime = CoinAdIntervalSeconds;
    StartCoinAdIntervalTimer();
    if (engine::GameObject* button = hud.btnCoinAd.get()) button->SetActive(false);
}

void StageController::ClickCoinAd() {
    if (!UtilityFunctions::IsOffline()) {
        GoogleMobileAdsManager* ads = GoogleMobileAdsManager::Instance();
        if (ads != nullptr && ads->IsReadyRewardAD()) {
            // The controller may be gone by the time the advert closes.
            engine::Ref<StageController> self(this);
            ads->RewardADRequest(Enum_AD_Type::bonus_coin, [self](bool result) {
                if (self) self->RewardCoinADResult(result);
            });
            return;
        }
        AppEventManager::AppEvent_REWARD_AD_LOAD_FAILED(Enum_AD_Type::bonus_coin);
        engine::Log::Error("광고 아직 로드 안됨");
    }
    // Reached both offline and with no advert ready; the offer and its remaining ticks stay as
    // they are.
    if (botMenu != nullptr) botMenu->ToggleTabSkillDeckOpen(EnumBotTab::AdLoading);
}

void StageController::RewardCoinADResult(bool result) {
    if (!result) {
        engine::Log::Error("광고 보상 획득 실패");
        // A failed advert keeps the sum and the button's countdown, so the offer can be tapped
        // again while it lasts.
        return;
    }
    AddCoin(coinRvAmount, Enum_CoinSource::CoinBonus);
    coinRvAmount = 0;
    StopCoroutine(DoSetCoinAdButtonTimerName);
    HideAndResetCoinAdInterval();
}
