/*
 * Registers the folder's reflected types on the first call; later calls return at the guard.
 */
#include "assets/AssetsTypes.h"

#include "assets/AtlasLoader.h"
#include "assets/FPSCounter.h"
#include "assets/FrameRateSwitch.h"
#include "assets/SpriteEntry.h"
#include "assets/TemplateSwitcher.h"
#include "assets/graphic.h"

void registerAssetsTypes() {
    static bool registered = false;  // once, however many callers ask
    if (registered) return;
    registered = true;
    engine::registerType<FPSCounter>();
    engine::registerType<FrameRateSwitch>();
    engine::registerType<graphic>();
    engine::registerType<SpriteEntry>();
    engine::registerType<AtlasLoader>();
    // The record is registered before the switcher whose templatesToLoad list holds it, as
    // SpriteEntry is before AtlasLoader.
    engine::registerType<TemplateSwitcher::TemplateSpawnInfo>();
    engine::registerType<TemplateSwitcher>();
}
