/*
 * Registers the three audio components with the engine's reflection on the first call; later calls
 * return at once.
 */
#include "audio/AudioTypes.h"

#include "audio/MenuSound.h"
#include "audio/MusicController.h"
#include "audio/SoundController.h"

void registerAudioTypes() {
    static bool registered = false;  // once, however many callers ask
    if (registered) return;
    registered = true;
    engine::registerType<MenuSound>();
    engine::registerType<MusicController>();
    engine::registerType<SoundController>();
}
