#pragma once

#include <optional>
#include <string>

/// How the desktop advertising stand-in behaves: read from "ads.json" in the asset folder, each value
/// overridable on the command line (--ad-load-seconds, --ad-fail-load, --ad-fail-show), so that players
/// and tests can see every path of the advert flow.
struct DesktopAdsSettings {
    double initSeconds = 0.5;        ///< until the SDK reports itself ready
    double loadSeconds = 1.0;        ///< until a requested advert is loaded (or fails to)
    bool failLoad = false;           ///< every load fails
    bool failShow = false;           ///< every show fails
    float countdownSeconds = 5.0f;   ///< the overlay's countdown before its close button appears
    std::string rewardType = "Reward";
    double rewardAmount = 1.0;
    /// Whether shown adverts draw an overlay; unset: only with a window (headless runs complete at once).
    std::optional<bool> overlay;

    static DesktopAdsSettings Load();
    static constexpr const char* kFileName = "ads.json";
};
