#include "assets/AssetsTypes.h"

#include "assets/FPSCounter.h"
#include "assets/graphic.h"

void registerAssetsTypes() {
    static bool registered = false;  // once, however many callers ask
    if (registered) return;
    registered = true;
    engine::registerType<FPSCounter>();
    engine::registerType<graphic>();
}
