/*
 * Registers the state types with the reflection system and declares the daily run's setting, once
 * per process.
 */
#include "state/StateTypes.h"

#include "state/Cheat.h"
#include "state/ClearData.h"
#include "state/DailyRun.h"
#include "state/fire.h"
#include "state/LocalValues.h"
#include "state/PlayOptions.h"
#include "state/StaticValues.h"

void registerStateTypes() {
    static bool registered = false;  // once, however many callers ask
    if (registered) return;
    // Set before the work, so a call made during registration would return at once instead of
    // starting over.
    registered = true;
    engine::registerType<Cheat>();
    engine::registerType<ClearData>();
    engine::registerType<DailyRun>();
    DailyRun::declareSettings();
    engine::registerType<fire>();
    engine::registerType<LocalValues>();
    engine::registerType<PlayOptions>();
    engine::registerType<StaticValues>();
}
