/*
 * Loads, shows and replaces the game's adverts, and carries the result of a rewarded video back to
 * whoever asked for it. InitAD comes first: it stores the audience rating that goes into the load
 * requests and starts the SDK, whose completion begins the first two loads. From then on Update
 * lets the SDK deliver its events, and the handlers subscribed at creation react to them. A closed
 * advert is replaced by a freshly loading one. The requester's callback is held in
 * userResultCallback from Show until the reward, the close or a failure to show, whichever comes
 * first, takes it out.
 */
#include "game/services/GoogleMobileAdsManager.h"

#include "engine/core/Log.h"
#include "game/framework/core/BuildSettings.h"
#include "game/model/Enum_AD_Step.h"
#include "game/player/DataManager.h"
#include "game/services/AppEventManager.h"
#include "game/services/DesktopMobileAds.h"

#include <fmt/format.h>

namespace {

// A function-local static is built on first use, so a factory can be set at any point of start-up.
// An empty one means the desktop SDK.
GoogleMobileAdsManager::SdkFactory& Factory() {
    static GoogleMobileAdsManager::SdkFactory factory;
    return factory;
}

}  // namespace

// Takes effect only for an SDK not yet made: Sdk() asks the factory once and keeps the result.
void GoogleMobileAdsManager::SetSdkFactory(SdkFactory factory) { Factory() = std::move(factory); }

// Made on the first call, so the factory has to be set before InitAD or anything else that creates
// an advert.
IMobileAdsSdk& GoogleMobileAdsManager::Sdk() {
    if (!_sdk) _sdk = Factory() ? Factory()() : std::make_unique<DesktopMobileAds>();
    return *_sdk;
}

// Does not create the SDK: before the first use there are no events to deliver.
void GoogleMobileAdsManager::Update() {
    if (_sdk) _sdk->Update();
}

void GoogleMobileAdsManager::InitAD(Enum_AgeGrade ageGrade) {
    // Stored before the SDK starts, because the completion below creates both adverts and their
    // requests read it.
    currentAgeGrade = ageGrade;
    Sdk().SetAppPauseOnBackground(true);
    // A weak reference, since the completion may run on a later frame, when this manager may be
    // gone.
    engine::Ref<GoogleMobileAdsManager> self(this);
    Sdk().Initialize([self] {
        if (!self) return;
        self->CreateAndLoadRewardedAd();
        self->CreateInterstitial();
    });
}

// Turns the rating into request settings, exactly one per request. Unter13 sets the child-directed
// tag, Teen and MaturAudience cap the content rating at "T" and "MA". A grade not listed, such as
// the initial None before InitAD, sends the background colour and no rating.
AdRequest GoogleMobileAdsManager::CreateAdRequest(Enum_AgeGrade ageGrade) {
    AdRequest request;
    switch (ageGrade) {
        case Enum_AgeGrade::Unter13: request.TagForChildDirectedTreatment(true); break;
        case Enum_AgeGrade::Teen: request.AddExtra("max_ad_content_rating", "T"); break;
        case Enum_AgeGrade::MaturAudience: request.AddExtra("max_ad_content_rating", "MA"); break;
        default: request.AddExtra("color_bg", "9B30FF"); break;
    }
    return request;
}

namespace {

// The handlers hold a weak reference: an advert event never reaches a destroyed manager.
template <class... Args>
void Subscribe(AdEvent<Args...>& event, engine::Ref<GoogleMobileAdsManager> self,
               void (GoogleMobileAdsManager::*method)(Args...)) {
    // Args is deduced from both the event and the method, so a handler whose parameters differ
    // from the event's does not compile.
    event.Add(AdEvent<Args...>::MakeHandler([self, method](Args... args) {
        if (self) (self.get()->*method)(args...);
    }));
}

}  // namespace

// Replaces the current interstitial, loaded or not, with a new one that starts loading. The old
// one is destroyed first, so it raises no further events. Handlers are attached before LoadAd, so
// an answer given during that call is heard too.
void GoogleMobileAdsManager::CreateInterstitial() {
    if (interstitial) interstitial->Destroy();
    interstitial = Sdk().CreateInterstitialAd(TrellFramework::BuildSettings::InterstitialAdUnitId());
    engine::Ref<GoogleMobileAdsManager> self(this);
    auto& ad = *interstitial;
    Subscribe(ad.OnAdLoaded, self, &GoogleMobileAdsManager::HandleInterstitialLoaded);
    Subscribe(ad.OnAdFailedToLoad, self, &GoogleMobileAdsManager::HandleInterstitialFailedToLoad);
    Subscribe(ad.OnAdOpened, self, &GoogleMobileAdsManager::HandleInterstitialOpened);
    Subscribe(ad.OnAdClosed, self, &GoogleMobileAdsManager::HandleInterstitialClosed);
    Subscribe(ad.OnAdLeavingApplication, self, &GoogleMobileAdsManager::HandleInterstitialLeftApplication);
    ad.LoadAd(CreateAdRequest(currentAgeGrade));
}

// The shared pointer to the previous video is simply replaced, so that video may still raise
// events while the SDK or a running Show holds it. The caller's callback joins the new advert only
// and does not carry over to its successors.
void GoogleMobileAdsManager::CreateAndLoadRewardedAd(LoadedCallback onAdLoadedCallback) {
    rewardedAd = Sdk().CreateRewardedAd(TrellFramework::BuildSettings::RewardedAdUnitId());
    engine::Ref<GoogleMobileAdsManager> self(this);
    auto& ad = *rewardedAd;
    Subscribe(ad.OnAdLoaded, self, &GoogleMobileAdsManager::HandleRewardedAdLoaded);
    Subscribe(ad.OnAdFailedToLoad, self, &GoogleMobileAdsManager::HandleRewardedAdFailedToLoad);
    Subscribe(ad.OnAdOpening, self, &GoogleMobileAdsManager::HandleRewardedAdOpening);
    Subscribe(ad.OnAdFailedToShow, self, &GoogleMobileAdsManager::HandleRewardedAdFailedToShow);
    Subscribe(ad.OnUserEarnedReward, self, &GoogleMobileAdsManager::HandleUserEarnedReward);
    Subscribe(ad.OnAdClosed, self, &GoogleMobileAdsManager::HandleRewardedAdClosed);
    // Only the current advert's answer ends the load under way; a dropped one's says nothing about it.
    const IRewardedAd* which = rewardedAd.get();
    // The address serves only for comparison. Capturing the shared pointer in the advert's own
    // handler would make the advert keep itself alive. Example: if A is replaced by B while
    // loading, A's late failure finds B in rewardedAd and leaves the flag set for B.
    auto loadEnded = [self, which] {
        if (self && self->rewardedAd.get() == which) self->_rewardedLoading = false;
    };
    ad.OnAdLoaded.Add(AdEvent<>::MakeHandler(loadEnded));
    ad.OnAdFailedToLoad.Add(AdEvent<const std::string&>::MakeHandler([loadEnded](const std::string&) { loadEnded(); }));
    if (onAdLoadedCallback) ad.OnAdLoaded.Add(std::move(onAdLoadedCallback));
    // Set before LoadAd: an advert answering inside that call clears the flag, and setting it
    // afterwards would leave it stuck at true, with IsReadyRewardAD waiting for an answer already
    // given.
    _rewardedLoading = true;
    ad.LoadAd(CreateAdRequest(currentAgeGrade));
}

// Looks at the current video alone; a callback given to an earlier one is not searched for.
void GoogleMobileAdsManager::RemoveRVOnLoadCallback(const LoadedCallback& onAdLoadedCallback) {
    if (rewardedAd) rewardedAd->OnAdLoaded.Remove(onAdLoadedCallback);
}

// Three outcomes: a loaded video answers true and the callback is not kept; a load under way takes
// the callback and answers false; otherwise, as after a failed load, a new load starts with the
// callback attached.
bool GoogleMobileAdsManager::IsReadyRewardAD(LoadedCallback onAdLoadedCallback) {
    if (rewardedAd && rewardedAd->IsLoaded()) return true;
    // A load under way is left to finish: restarting it on every question (a tab asks once a second, a
    // load takes longer) would keep any advert from ever becoming ready.
    if (rewardedAd && _rewardedLoading) {
        if (onAdLoadedCallback) rewardedAd->OnAdLoaded.Add(std::move(onAdLoadedCallback));
        return false;
    }
    CreateAndLoadRewardedAd(std::move(onAdLoadedCallback));
    return false;
}

void GoogleMobileAdsManager::RewardADRequest(Enum_AD_Type adType, ResultCallback resultCallback) {
    // Stored even when nothing is shown, because the event for a failed load reports it later.
    currentADType = adType;
    if (rewardedAd && rewardedAd->IsLoaded()) {
        // Stored before Show, since the advert may raise its reward or close event inside that
        // call.
        userResultCallback = std::move(resultCallback);
        // Keep the advert alive through Show even if an event it raises at once replaces it.
        auto showing = rewardedAd;
        showing->Show();
        AppEventManager::AppEvent_REWARD_AD_WATCHING_STARTED(Enum_AD_Step::AD_Start, currentADType);
    } else {
        CreateAndLoadRewardedAd();
        AppEventManager::AppEvent_REWARD_AD_WATCHING_STARTED(Enum_AD_Step::AD_Not_Ready, currentADType);
        // The requester is answered here and not stored, so the video now loading does not play by
        // itself when it is ready; the player has to ask again.
        if (resultCallback) resultCallback(false);
    }
}

void GoogleMobileAdsManager::RewardADRequest(Enum_AD_Type adType, ResultCallback resultCallback, LoadedCallback) {
    RewardADRequest(adType, std::move(resultCallback));
}

// With an advert loaded, onComplete waits for its close; without one it runs at once, so the
// game's flow does not wait for a load. The callback hangs on this one advert, and the next
// interstitial starts without it.
void GoogleMobileAdsManager::ShowInterstitial(std::function<void()> onComplete) {
    if (interstitial && interstitial->IsLoaded()) {
        if (onComplete) interstitial->OnAdClosed.Add(AdEvent<>::MakeHandler(std::move(onComplete)));
        // The close handler replaces `interstitial`; this copy keeps the shown advert alive until
        // Show returns.
        auto showing = interstitial;
        showing->Show();
    } else {
        CreateInterstitial();
        if (onComplete) onComplete();
    }
}

// ---- rewarded video events ----

void GoogleMobileAdsManager::HandleRewardedAdLoaded() { engine::Log::Info("HandleRewardedAdLoaded event received"); }

// The failed advert stays in rewardedAd with the loading flag cleared, which is how
// IsReadyRewardAD knows to start again.
void GoogleMobileAdsManager::HandleRewardedAdFailedToLoad(const std::string&) {
    // No reload here: the next readiness check or request starts one.
    AppEventManager::AppEvent_REWARD_AD_WATCHING_STARTED(Enum_AD_Step::AD_Loading_fail, currentADType);
}

void GoogleMobileAdsManager::HandleRewardedAdOpening() {
    engine::Log::Info("HandleRewardedAdOpening event received");
    // Each showing starts unearned, so a result left by an earlier advert cannot pay for this one.
    resultOfRV = false;
}

void GoogleMobileAdsManager::HandleUserEarnedReward(const AdReward& reward) {
    engine::Log::Info(fmt::format("HandleRewardedAdRewarded event received for {} {}", reward.Amount, reward.Type));
    resultOfRV = true;
    if (!userResultCallback) return;
    // Paid the moment it is earned, and written down at once: whatever closes the advert afterwards (a quit,
    // the back key, the app killed on its last screen) cannot take it back, and its close pays nothing more.
    auto callback = std::move(userResultCallback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly;
    // HandleRewardedAdClosed tests it to see whether anyone still waits.
    userResultCallback = nullptr;
    resultOfRV = false;
    callback(true);
    // After the callback, because the callback is what grants the reward: saving earlier would
    // write the record without it.
    SaveRewardPaid();
}

void GoogleMobileAdsManager::SaveRewardPaid() {
    // With no DataManager alive there is no record to write, and none is brought up just for this.
    if (!DataManager::HasInstance()) return;
    if (DataManager* data = DataManager::Instance()) data->SavePlayerRecord();
}

void GoogleMobileAdsManager::HandleRewardedAdFailedToShow(const std::string&) {
    // The replacement starts loading before the requester hears false, so a readiness check made
    // inside the callback joins that load.
    CreateAndLoadRewardedAd();
    engine::Log::Info("HandleRewardedAdFailedToShow event received");
    if (userResultCallback) {
        auto callback = std::move(userResultCallback);
        userResultCallback = nullptr;
        callback(false);
    }
}

// Answers a requester who is still waiting, which after a paid reward is nobody. Example: the
// advert opens (resultOfRV false) and is closed early, so the callback gets false; had the reward
// come first, userResultCallback would be empty and only the reload would happen.
void GoogleMobileAdsManager::HandleRewardedAdClosed() {
    engine::Log::Info("HandleRewardedAdClosed event received");
    CreateAndLoadRewardedAd();
    if (userResultCallback) {
        // Cleared before the call: the requester may ask for the next advert from inside it.
        auto callback = std::move(userResultCallback);
        userResultCallback = nullptr;
        const bool earned = resultOfRV;
        resultOfRV = false;
        callback(earned);
    }
}

// ---- interstitial events ----

void GoogleMobileAdsManager::HandleInterstitialLoaded() { engine::Log::Info("HandleInterstitialLoaded event received"); }

void GoogleMobileAdsManager::HandleInterstitialFailedToLoad(const std::string& message) {
    engine::Log::Info("HandleInterstitialFailedToLoad event received with message: " + message);
}

void GoogleMobileAdsManager::HandleInterstitialOpened() { engine::Log::Info("HandleInterstitialOpened event received"); }

// Destroys the advert whose close is being handled and starts the next load, so an interstitial
// can be ready by the next ShowInterstitial.
void GoogleMobileAdsManager::HandleInterstitialClosed() {
    CreateInterstitial();
    engine::Log::Info("HandleInterstitialClosed event received");
}

void GoogleMobileAdsManager::HandleInterstitialLeftApplication() {
    engine::Log::Info("HandleInterstitialLeftApplication event received");
}

// ---- banner-style handlers ----

void GoogleMobileAdsManager::HandleAdLoaded() { engine::Log::Info("HandleAdLoaded event received"); }
void GoogleMobileAdsManager::HandleAdFailedToLoad(const std::string& message) {
    engine::Log::Info("HandleFailedToReceiveAd event received with message: " + message);
}
void GoogleMobileAdsManager::HandleAdOpened() { engine::Log::Info("HandleAdOpened event received"); }
void GoogleMobileAdsManager::HandleAdClosed() { engine::Log::Info("HandleAdClosed event received"); }
void GoogleMobileAdsManager::HandleAdLeftApplication() { engine::Log::Info("HandleAdLeftApplication event received"); }
