#pragma once

#include "game/services/IInterstitialAd.h"
#include "game/services/IRewardedAd.h"

#include <functional>
#include <memory>
#include <string>

/// The advertising SDK as the ads manager uses it. Adverts are shared: an advert dropped by the manager
/// while one of its own events runs stays alive until that event returns.
/// The desktop build has its own stand-in; tests script one.
class IMobileAdsSdk {
public:
    virtual ~IMobileAdsSdk() = default;

    /// `onComplete` runs on the main thread once the SDK is ready (possibly on a later frame).
    virtual void Initialize(std::function<void()> onComplete) = 0;
    /// Whether the app keeps running while an advert is in front.
    virtual void SetAppPauseOnBackground(bool pause) = 0;
    virtual std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
    virtual std::shared_ptr<IInterstitialAd> CreateInterstitialAd(const std::string& unitId) = 0;
    /// Called once per frame on the main thread: delivers what became due.
    virtual void Update() {}
};
