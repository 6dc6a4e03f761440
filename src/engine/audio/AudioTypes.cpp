#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"

namespace engine {

void registerAudioTypes() {
    static bool registered = false;  // once, however many callers ask
    if (registered) return;
    registered = true;
    registerType<AudioSource>();
}

}  // namespace engine
