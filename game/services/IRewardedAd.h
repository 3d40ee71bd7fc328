#pragma once

#include "game/services/AdEvent.h"
#include "game/services/AdRequest.h"
#include "game/services/AdReward.h"

#include <string>

/// One rewarded video of the advertising SDK: loaded once, shown once. Its events come on the main thread.
class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<const std::string&> OnAdFailedToShow;
    AdEvent<const AdReward&> OnUserEarnedReward;
    AdEvent<> OnAdClosed;
};
