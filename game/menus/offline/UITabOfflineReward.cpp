/*
 * Turns the seconds a player was away into coins, shows them in a panel and pays them out, plainly
 * or doubled after a rewarded advert. SetData opens a visit: it computes rewardCoin, clears _paid
 * and stores the owed seconds in Prefs. Close, RewardCoinADResult and OnDisable can end it, and
 * they share Pay, whose _paid flag lets just the first of them add coins. The advert button is
 * enabled at once when an advert is ready, or later by the CheckAdReady routine.
 */
#include "game/menus/offline/UITabOfflineReward.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "engine/text/Texts.h"
#include "game/framework/ui/UIPanelPunch.h"
#include "game/menus/common/BotUIController.h"
#include "game/menus/common/EquipView.h"
#include "game/menus/common/TabPanel.h"
#include "game/player/UserData.h"
#include "game/player/UtilityFunctions.h"
#include "game/services/AppEventManager.h"
#include "game/services/GoogleMobileAdsManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// Works in 64 bits and clamps to the int range, so a high stage cannot overflow. The division
// drops a started minute: stage 10 after 3599 seconds gives (10 x 49 + 501) x 59 = 58469, and
// anything under 60 seconds gives 0.
int UITabOfflineReward::RewardFor(int stageNum, int offlineSeconds) {
    const std::int64_t reward = (static_cast<std::int64_t>(stageNum) * CoinsPerMinutePerStage + CoinsPerMinuteBase) *
                                (std::max(offlineSeconds, 0) / 60);
    return static_cast<int>(std::clamp<std::int64_t>(reward, 0, std::numeric_limits<int>::max()));
}

UserData* UITabOfflineReward::User() const { return EquipView::Record(userData); }

void UITabOfflineReward::OnEnable() { SetData(); }

// Runs on each enable and starts a new visit. Without a record it returns before touching _paid,
// which starts out true, so a tab that was never filled has nothing to pay.
void UITabOfflineReward::SetData() {
    const UserData* user = User();
    if (!user) return;
    const int seconds = std::clamp(user->offlineRewardTime, 0, UserData::OfflineRewardTimeMax);
    rewardCoin = RewardFor(user->StageNum(), seconds);
    if (txtOfflineTime)
        txtOfflineTime->SetTextKey("offline.time", {UtilityFunctions::GetTimeStringHM(seconds)});
    if (txtGold) txtGold->SetText(UtilityFunctions::GetAmountWithComma(rewardCoin));
    if (txtRate)
        txtRate->SetTextKey("offline.rate", {UtilityFunctions::GetAmountWithComma(RewardFor(user->StageNum(), 60)),
                                             std::to_string(user->StageNum())});
    // Owed until paid: a quit now keeps it for the next start.
    _paid = false;
    // The clamped seconds are stored, not the coins, so a later visit has to work out the amount
    // again from the stage. Pay deletes the key.
    engine::Prefs::SetInt(UnpaidSecondsKey, seconds);
    engine::Prefs::Save();

    // Stopped by name first, so that a second call does not leave two polls running.
    StopCoroutine(CheckAdReadyName);
    if (UtilityFunctions::IsOffline()) {
        SetAdInteractable(false);
        return;
    }
    GoogleMobileAdsManager* ads = GoogleMobileAdsManager::Instance();
    if (ads != nullptr && ads->IsReadyRewardAD()) {
        SetAdInteractable(true);
        return;
    }
    SetAdInteractable(false);
    StartCoroutine(CheckAdReady(), CheckAdReadyName);
}

// Waits before its first look, since SetData has just found no advert ready, and ends itself once
// it has enabled the button.
engine::Routine UITabOfflineReward::CheckAdReady() {
    while (true) {
        co_await engine::WaitForSeconds(1.0f);
        GoogleMobileAdsManager* ads = GoogleMobileAdsManager::Instance();
        if (ads != nullptr && ads->IsReadyRewardAD()) {
            SetAdInteractable(true);
            co_return;
        }
    }
}

void UITabOfflineReward::SetAdInteractable(bool interactable) {
    if (btnAd) btnAd->SetInteractable(interactable);
}

// The flag is set before anything else, so a second call, such as the one from OnDisable while the
// tab closes, returns false without adding coins. With a stage the coins go through it and some
// fly; without one they go straight to the record.
bool UITabOfflineReward::Pay(int amount) {
    if (_paid) return false;
    _paid = true;
    engine::Prefs::DeleteKey(UnpaidSecondsKey);
    engine::Prefs::Save();
    if (IStageServices* stage = botUIController ? botUIController->Stage() : nullptr) {
        stage->AddCoin(amount, Enum_CoinSource::OfflineReward);
        FlyCoins(*stage);
    } else if (UserData* user = User())
        user->EarnCoin(amount, Enum_CoinSource::OfflineReward);
    return true;
}

void UITabOfflineReward::FlyCoins(IStageServices& stage) const {
    // The pile in the panel pours into the top bar's counter the way a kill's coin does.
    if (!coinPile) return;
    const engine::Vector3 from = coinPile->transform().position();
    // The coins are centred on the pile: i - 2 runs from -2 to 2, giving offsets of -0.7, -0.35,
    // 0, 0.35 and 0.7 along x.
    for (int i = 0; i < FlyingCoins; ++i) {
        const float spread = static_cast<float>(i - FlyingCoins / 2) * 0.35f;
        stage.EarnNewCoin(from + engine::Vector3{spread, 0.0f, 0.0f});
    }
}

// The bot's call is a toggle, hence the test that this tab is still the current one.
void UITabOfflineReward::CloseTab() {
    BotUIController* bot = botUIController.get();
    if (bot && bot->CurrentTab() == EnumBotTab::OfflineReward) bot->ToggleTabSkillDeckOpen(EnumBotTab::OfflineReward);
}

// Pays first, so that an OnDisable set off by hiding the tab finds the visit already paid.
void UITabOfflineReward::Close() {
    StopCoroutine(CheckAdReadyName);
    Pay(rewardCoin);
    CloseTab();
}

// A request that goes out returns early and leaves the payment to the callback, which tests its
// Ref because the tab may be gone by then. Offline or with no advert ready, the button is switched
// off and the plain claim remains.
void UITabOfflineReward::ClickAdClaim() {
    if (!UtilityFunctions::IsOffline()) {
        GoogleMobileAdsManager* ads = GoogleMobileAdsManager::Instance();
        if (ads != nullptr && ads->IsReadyRewardAD()) {
            engine::Ref<UITabOfflineReward> self(this);
            ads->RewardADRequest(Enum_AD_Type::offline_reward, [self](bool result) {
                if (self) self->RewardCoinADResult(result);
            });
            return;
        }
        AppEventManager::AppEvent_REWARD_AD_LOAD_FAILED(Enum_AD_Type::offline_reward);
        engine::Log::Error("광고 아직 로드 안됨");
    }
    SetAdInteractable(false);
}

// A failed advert pays nothing and leaves the visit open for the plain claim. Doubling saturates:
// 1073741823 becomes 2147483646, while 1073741824 or more becomes 2147483647 instead of
// overflowing.
void UITabOfflineReward::RewardCoinADResult(bool result) {
    if (!result) {
        engine::Log::Error("광고 보상 획득 실패");
        return;
    }
    // An advert closing after the visit was paid (the tab was replaced meanwhile) pays nothing more.
    const int doubled = rewardCoin > std::numeric_limits<int>::max() / 2 ? std::numeric_limits<int>::max() : rewardCoin * 2;
    if (!Pay(doubled)) return;
    rewardCoin = doubled;
    StopCoroutine(CheckAdReadyName);
    CloseTab();
}

// Has to run before OnDisable during shutdown, as OnDisable reads the flag to tell a quit from an
// ordinary hide.
void UITabOfflineReward::OnApplicationQuit() { _quitting = true; }

void UITabOfflineReward::OnDisable() {
    // Hidden by another tab opening over it: that ends the visit like the plain claim. Hidden because the
    // app quits: nothing is paid and the owed time stays stored for the next start.
    if (!_quitting) Pay(rewardCoin);
}

UITabOfflineReward* UITabOfflineReward::Build(engine::ui::UiNode& tabs, BotUIController& bot) {
    const auto& style = tabs.style();
    TabPanel panel = TabPanel::Create(tabs, bot, EnumBotTab::OfflineReward, "offline.title", {940, 800});
    TrellFramework::UIPanelPunch::AddTo(*panel.root.gameObject(), "popup_burst");  // a welcome back
    auto* tab = panel.root.Add<UITabOfflineReward>();
    tab->userData = bot.userData;
    tab->botUIController = &bot;
    panel.OnClose([tab] { tab->Close(); });

    engine::ui::UiNode time = panel.body.Child("Time").Top(10).Size(860, 64);
    time.Text("", style.body.With(40));
    time.text()->SetRichText(true);
    tab->txtOfflineTime = time.text();
    engine::ui::UiNode rate = panel.body.Child("Rate").Top(80).Size(860, 50);
    rate.Text("", style.body.With(34));
    tab->txtRate = rate.text();

    engine::ui::UiNode well = panel.body.Child("Reward").Top(140).Size(700, 230).Frame(style.wellFrame);
    well.NoHits();
    engine::ui::UiNode pile = well.Child("Coins").Top(18).Size(130, 130).Image("icons/coin_pile").NoHits();
    tab->coinPile = pile.gameObject();
    engine::ui::UiNode gold = well.Child("Gold").Bottom(14).Size(660, 70);
    gold.Text("", engine::ui::TextStyle{engine::ui::FontWeight::Bold, 60, style.gold, engine::ui::TextAnchor::MiddleCenter, 3.0f});
    tab->txtGold = gold.text();

    panel.body.Child("Claim").Anchor({0, 0}).Pos(20, 10).Size(380, 140).Button(style.secondary, engine::text::TextKey("common.claim"),
                                                                               [tab] { tab->ClickClaim(); });
    engine::ui::UiNode ad = panel.body.Child("AdClaim").Anchor({1, 0}).Pos(-20, 10).Size(420, 140);
    // The button gets an empty label because its icon and caption are separate children; both take
    // no hits, so a tap on them reaches the button.
    ad.Button(style.primary, {}, [tab] { tab->ClickAdClaim(); });
    ad.Child("Icon").Anchor({0, 0.5f}).Pos(26, 4).Size(84, 84).Image("icons/coin_bonus").NoHits();
    ad.Child("Caption").Stretch(110, 0, 10, 0).Text(engine::text::TextKey("offline.claim_double"), style.primary.label).NoHits();
    tab->btnAd = ad.button();
    return tab;
}
