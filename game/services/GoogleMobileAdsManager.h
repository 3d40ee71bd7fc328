#pragma once

#include "game/framework/core/Singleton.h"
#include "game/model/Enum_AD_Type.h"
#include "game/model/Enum_AgeGrade.h"
#include "game/services/IMobileAdsSdk.h"

#include <functional>
#include <memory>

/// The one way the game loads and shows adverts. Keeps one rewarded video and one interstitial loaded and
/// tells the requester of a rewarded video, exactly once, whether the reward was earned.
class GoogleMobileAdsManager final : public TrellFramework::Singleton<GoogleMobileAdsManager> {
public:
    using ResultCallback = std::function<void(bool)>;
    using LoadedCallback = AdEvent<>::Handler;
    using SdkFactory = std::function<std::unique_ptr<IMobileAdsSdk>()>;

    /// Stores the audience rating, keeps the app running behind adverts, and starts the SDK; once it is
    /// ready a rewarded video and an interstitial start loading.
    void InitAD(Enum_AgeGrade ageGrade);
    static AdRequest CreateAdRequest(Enum_AgeGrade ageGrade);
    void CreateInterstitial();
    /// A new rewarded video starts loading; the previous one is dropped.
    void CreateAndLoadRewardedAd(LoadedCallback onAdLoadedCallback = nullptr);
    void RemoveRVOnLoadCallback(const LoadedCallback& onAdLoadedCallback);
    /// True when a rewarded video is loaded; otherwise starts a new load, unless one is under way, and
    /// answers false. `onAdLoadedCallback` hears when the loading video is ready.
    bool IsReadyRewardAD(LoadedCallback onAdLoadedCallback = nullptr);
    /// Shows a rewarded video; `resultCallback` learns once whether the reward was earned: true the moment
    /// the advert reports the reward (the player record is saved right after it pays), false when the advert
    /// closes or fails without it (at once when none is loaded).
    void RewardADRequest(Enum_AD_Type adType, ResultCallback resultCallback);
    void RewardADRequest(Enum_AD_Type adType, ResultCallback resultCallback, LoadedCallback onAdLoadedCallback);
    void ShowInterstitial(std::function<void()> onComplete = {});

    /// Lets the SDK deliver its due events.
    void Update() override;

    /// What makes the SDK (the desktop stand-in unless a test scripts one). Kept until changed.
    static void SetSdkFactory(SdkFactory factory);
    IMobileAdsSdk& Sdk();
    Enum_AgeGrade CurrentAgeGrade() const { return currentAgeGrade; }
    Enum_AD_Type CurrentADType() const { return currentADType; }
    bool HasPendingRequester() const { return static_cast<bool>(userResultCallback); }
    IRewardedAd* RewardedAd() const { return rewardedAd.get(); }
    bool RewardedAdLoading() const { return _rewardedLoading; }
    IInterstitialAd* Interstitial() const { return interstitial.get(); }

    // Rewarded video events.
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward(const AdReward& reward);
    void HandleRewardedAdClosed();
    // Interstitial events.
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    // Banner-style handlers; nothing subscribes them.
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();

private:
    /// Writes the player record after a requester paid a reward.
    static void SaveRewardPaid();

    std::shared_ptr<IRewardedAd> rewardedAd;
    Enum_AgeGrade currentAgeGrade = Enum_AgeGrade::None;
    std::shared_ptr<IInterstitialAd> interstitial;
    bool resultOfRV = false;
    bool _rewardedLoading = false;  ///< `rewardedAd` has been asked to load and has not answered yet
    ResultCallback userResultCallback;
    Enum_AD_Type currentADType = Enum_AD_Type::etc;

    std::unique_ptr<IMobileAdsSdk> _sdk;
};
