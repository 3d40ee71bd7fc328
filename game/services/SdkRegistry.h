#pragma once

#include "game/services/IAnalyticsSdk.h"
#include "game/services/IAttributionSdk.h"

#include <memory>

/// Where the game finds its analytics and attribution SDKs: the desktop stand-ins unless a test installs
/// its own.
class SdkRegistry final {
public:
    static IAnalyticsSdk& Analytics();
    static IAttributionSdk& Attribution();
    /// Replace an SDK (tests); nullptr brings back the desktop one.
    static void SetAnalytics(std::unique_ptr<IAnalyticsSdk> sdk);
    static void SetAttribution(std::unique_ptr<IAttributionSdk> sdk);
};
