/*
 * Records what the game asks of its adverts and lets a test raise the matching events by hand.
 * Calls from the game end up in requests, counters and lists; calls from the test set flags and
 * invoke the events the game listens to. The SDK shares ownership of each advert it creates, so a
 * test can still inspect one after the game has let go of it.
 */
#pragma once

#include "game/services/IMobileAdsSdk.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

/// An advertising SDK that does only what the test tells it: adverts load, fail, open, reward and close
/// when the test says so. Initialisation completes at once unless `holdInit` is set.
class ScriptedMobileAds final : public IMobileAdsSdk {
public:
    class Rewarded final : public IRewardedAd {
    public:
        void LoadAd(const AdRequest& r) override {
            request = r;
            ++loadCalls;
        }
        bool IsLoaded() const override { return loaded; }
        // Only counts the call: no event follows until the test raises one.
        void Show() override { ++showCalls; }

        void FinishLoad() {
            // Set before the event, so a listener that asks IsLoaded gets true. It then stays set
            // through Show and Close until the test clears it.
            loaded = true;
            OnAdLoaded.Invoke();
        }
        void FailLoad(const std::string& message = "No fill") { OnAdFailedToLoad.Invoke(message); }
        void Open() { OnAdOpening.Invoke(); }
        void Earn(const std::string& type = "Reward", double amount = 1.0) { OnUserEarnedReward.Invoke({type, amount}); }
        void Close() { OnAdClosed.Invoke(); }
        void FailShow(const std::string& message = "Show failed") { OnAdFailedToShow.Invoke(message); }

        AdRequest request;
        bool loaded = false;
        int loadCalls = 0;
        int showCalls = 0;
    };

    class Interstitial final : public IInterstitialAd {
    public:
        void LoadAd(const AdRequest& r) override {
            request = r;
            ++loadCalls;
        }
        bool IsLoaded() const override { return loaded; }
        void Show() override { ++showCalls; }
        // Leaves a mark only; the object stays in `interstitials`.
        void Destroy() override { destroyed = true; }

        void FinishLoad() {
            loaded = true;
            OnAdLoaded.Invoke();
        }
        void Close() { OnAdClosed.Invoke(); }

        AdRequest request;
        bool loaded = false;
        bool destroyed = false;
        int loadCalls = 0;
        int showCalls = 0;
    };

    // An empty callback is accepted. While holdInit is set, a second call replaces the callback
    // being held.
    void Initialize(std::function<void()> onComplete) override {
        if (holdInit)
            _pendingInit = std::move(onComplete);
        else if (onComplete)
            onComplete();
    }
    void SetAppPauseOnBackground(bool pause) override { pauseOnBackground = pause; }
    std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& unitId) override {
        auto ad = std::make_shared<Rewarded>();
        rewarded.push_back(ad);
        rewardedUnitIds.push_back(unitId);
        return ad;
    }
    std::shared_ptr<IInterstitialAd> CreateInterstitialAd(const std::string&) override {
        auto ad = std::make_shared<Interstitial>();
        interstitials.push_back(ad);
        return ad;
    }

    /// The newest rewarded video (the one the manager holds).
    Rewarded& LastRewarded() { return *rewarded.back(); }
    Interstitial& LastInterstitial() { return *interstitials.back(); }
    void CompleteInit() {
        // Does nothing when no callback is held. It is moved out before it runs, so it may call
        // Initialize again.
        if (auto f = std::move(_pendingInit)) f();
    }

    bool holdInit = false;
    bool pauseOnBackground = false;
    std::vector<std::shared_ptr<Rewarded>> rewarded;
    // Runs parallel to `rewarded`: entry i is the unit id that advert i was created with.
    std::vector<std::string> rewardedUnitIds;
    std::vector<std::shared_ptr<Interstitial>> interstitials;

private:
    std::function<void()> _pendingInit;
};
