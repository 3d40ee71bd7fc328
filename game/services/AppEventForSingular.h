#pragma once

#include <string_view>

/// Events for the attribution SDK.
class AppEventForSingular final {
public:
    /// An event named `appeventType` with one empty dictionary.
    static void SendADEvent(std::string_view appeventType);
    /// The same with the pair "af_ad_type" = `af_ad_type`.
    static void SendADEventImpression(std::string_view appeventType, std::string_view af_ad_type);
    /// An event named `appeventType` with one empty dictionary.
    static void SendCrossPromotionEvent(std::string_view appeventType);
};
