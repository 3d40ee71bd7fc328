#pragma once

#include "game/services/AdEvent.h"
#include "game/services/AdRequest.h"

#include <string>

/// One interstitial advert of the advertising SDK. Its events come on the main thread.
class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    /// Releases what the SDK holds for it; no event follows.
    virtual void Destroy() = 0;

    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;
    AdEvent<> OnAdOpened;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;
};
