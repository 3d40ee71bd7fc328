#pragma once

#include "game/services/DesktopAdsSettings.h"
#include "game/services/IMobileAdsSdk.h"

#include <cstdint>
#include <functional>
#include <vector>

/// The advertising SDK on the desktop: adverts load after a set time (or fail to, by setting), and a shown
/// advert plays the in-game advert overlay — a countdown, then a close button. Without a window it
/// completes at once: opening, reward, closed. Every event arrives from Update, on the main thread.
class DesktopMobileAds final : public IMobileAdsSdk {
public:
    explicit DesktopMobileAds(DesktopAdsSettings settings = DesktopAdsSettings::Load());

    void Initialize(std::function<void()> onComplete) override;
    void SetAppPauseOnBackground(bool pause) override { _pauseOnBackground = pause; }
    std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& unitId) override;
    std::shared_ptr<IInterstitialAd> CreateInterstitialAd(const std::string& unitId) override;
    void Update() override;

    /// Runs `fn` from the first Update at least `seconds` of real (unscaled) time from now, in call order.
    void After(double seconds, std::function<void()> fn);
    /// Whether a shown advert draws the overlay (a window exists, unless the settings say otherwise).
    bool UsesOverlay() const;

    DesktopAdsSettings& settings() { return _settings; }
    bool pauseOnBackground() const { return _pauseOnBackground; }

private:
    struct Pending {
        double at;
        std::uint64_t order;
        std::function<void()> fn;
    };

    DesktopAdsSettings _settings;
    bool _pauseOnBackground = false;
    std::vector<Pending> _pending;
    std::uint64_t _nextOrder = 0;
};
