/*
 * Forwards advert and cross-promotion events to the attribution SDK held by the registry; the
 * argument list always has exactly one dictionary, which stays empty except for the impression's
 * advert type.
 */
#include "game/services/AppEventForSingular.h"

#include "game/services/SdkRegistry.h"

void AppEventForSingular::SendADEvent(std::string_view appeventType) {
    SdkRegistry::Attribution().Event(appeventType, {AttributionArgs{}});
}

void AppEventForSingular::SendADEventImpression(std::string_view appeventType, std::string_view af_ad_type) {
    SdkRegistry::Attribution().Event(appeventType, {AttributionArgs{{"af_ad_type", std::string(af_ad_type)}}});
}

void AppEventForSingular::SendCrossPromotionEvent(std::string_view appeventType) {
    SdkRegistry::Attribution().Event(appeventType, {AttributionArgs{}});
}
