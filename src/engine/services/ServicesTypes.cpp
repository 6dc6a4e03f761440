/*
 * Registers the services' reflected types once per process; the flag is set before the work, so a
 * nested call also returns at once.
 */
#include "engine/services/ServicesTypes.h"

#include "engine/services/AdCreative.h"
#include "engine/services/AppStateWatcher.h"

namespace engine {

void registerServicesTypes() {
    static bool registered = false;  // once, however many callers ask
    if (registered) return;
    registered = true;
    registerType<AppStateWatcher>();
    registerType<AdTexts>();
    registerType<AdCreative>();
    registerType<AdRewardText>();
    registerType<AdCreatives>();
}

}  // namespace engine
