/*
 * Holds one lazily created instance of each SDK in a function-local slot. An empty slot is filled
 * with the desktop version at the next request, which is how setting nullptr restores it.
 */
#include "game/services/SdkRegistry.h"

#include "game/services/DesktopAnalyticsSdk.h"
#include "game/services/DesktopAttributionSdk.h"

namespace {

std::unique_ptr<IAnalyticsSdk>& AnalyticsSlot() {
    static std::unique_ptr<IAnalyticsSdk> sdk;
    return sdk;
}

std::unique_ptr<IAttributionSdk>& AttributionSlot() {
    static std::unique_ptr<IAttributionSdk> sdk;
    return sdk;
}

}  // namespace

IAnalyticsSdk& SdkRegistry::Analytics() {
    auto& slot = AnalyticsSlot();
    if (!slot) slot = std::make_unique<DesktopAnalyticsSdk>();
    return *slot;
}

IAttributionSdk& SdkRegistry::Attribution() {
    auto& slot = AttributionSlot();
    if (!slot) slot = std::make_unique<DesktopAttributionSdk>();
    return *slot;
}

// Destroys the previous SDK, so references obtained earlier from Analytics must not be used
// afterwards.
void SdkRegistry::SetAnalytics(std::unique_ptr<IAnalyticsSdk> sdk) { AnalyticsSlot() = std::move(sdk); }

void SdkRegistry::SetAttribution(std::unique_ptr<IAttributionSdk> sdk) { AttributionSlot() = std::move(sdk); }
