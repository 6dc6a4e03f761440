#include "ads/AdsTypes.h"

#include "ads/MySDK.h"

void registerAdsTypes() {
    static bool registered = false;  // once, however many callers ask
    if (registered) return;
    registered = true;
    engine::registerType<MySDK>();
}
