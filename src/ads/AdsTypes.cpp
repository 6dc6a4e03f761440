/*
 * Registers the components of ads/ and the location record with the engine, the record ahead of
 * AnalyticsSetup, which fills it; a static flag makes later calls return at once.
 */
#include "ads/AdsTypes.h"

#include "ads/AnalyticsSetup.h"
#include "ads/LocationConsent.h"
#include "ads/MySDK.h"
#include "ads/ShareLocationSwitch.h"

void registerAdsTypes() {
    static bool registered = false;  // once, however many callers ask
    if (registered) return;
    registered = true;
    engine::registerType<MySDK>();
    engine::registerType<AnalyticsSetup::GeoPayload>();
    engine::registerType<AnalyticsSetup>();
    engine::registerType<LocationConsent>();
    engine::registerType<ShareLocationSwitch>();
}
