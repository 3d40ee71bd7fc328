#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/rules/OfflineRewardTime.h"
#include "game/player/RecordRef.h"

namespace engine::ui {
class Button;
class Text;
class UiNode;
}  // namespace engine::ui

class BotUIController;
class IStageServices;
class UserData;

/// The offline reward, opened at game start after at least a minute away: how long the hero fought on (at
/// most 12 hours) and the coins for it, claimed plainly or doubled by a rewarded advert. The reward is paid
/// exactly once whatever ends the tab: the claim, the advert, or another tab opening over it. Quitting with
/// the tab open pays nothing and keeps the time owed, which the next start shows again.
class UITabOfflineReward final : public engine::Component {
public:
    /// The stored setting holding the seconds still owed while the tab is open unpaid.
    static constexpr const char* UnpaidSecondsKey = OfflineRewardTime::UnpaidSecondsKey;
    static constexpr int CoinsPerMinuteBase = 501;
    static constexpr int CoinsPerMinutePerStage = 49;

    /// The player record; empty: the data manager's.
    RecordRef userData;
    engine::Ref<BotUIController> botUIController;

    engine::Ref<engine::ui::Text> txtOfflineTime;
    engine::Ref<engine::ui::Text> txtGold;
    /// What a minute away pays at the stage reached.
    engine::Ref<engine::ui::Text> txtRate;
    /// Where the coins of a claim fly from.
    engine::Ref<engine::GameObject> coinPile;
    engine::Ref<engine::ui::Button> btnAd;
    int rewardCoin = 0;

    /// (stage x 49 + 501) x whole minutes.
    static int RewardFor(int stageNum, int offlineSeconds);

    void SetData();
    void ClickClaim() { Close(); }
    /// Pays the reward and closes the tab.
    void Close();
    void ClickAdClaim();
    void RewardCoinADResult(bool result);
    bool IsPaid() const { return _paid; }

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

    /// Its small centred panel (the skill deck stays visible) in the tab area `tabs`.
    static UITabOfflineReward* Build(engine::ui::UiNode& tabs, BotUIController& bot);

    static constexpr const char* CheckAdReadyName = "CheckAdReady";

private:
    engine::Routine CheckAdReady();
    /// Pays `amount` unless this visit has paid already; true when it paid.
    bool Pay(int amount);
    void CloseTab();
    void SetAdInteractable(bool interactable);
    void FlyCoins(IStageServices& stage) const;
    static constexpr int FlyingCoins = 5;
    UserData* User() const;

    bool _paid = true;
    bool _quitting = false;
};
