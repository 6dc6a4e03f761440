#pragma once
// AudioBackend: where the sound of the playing sources goes (a device, or
// nowhere). Play positions are kept by the AudioSystem on real frame time,
// the same with every backend, so what game code reads does not depend on
// the device.

#include "engine/audio/AudioVoice.h"

#include <string_view>
#include <vector>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // A short name for logs and tests: "null", "sdl".
    virtual std::string_view name() const = 0;
    // Hands over every playing voice, once a frame on the main thread. A
    // backend may take the contents and leave an older list in their place,
    // which the caller clears and refills next frame; so clips are only ever
    // released on the main thread.
    virtual void submit(std::vector<AudioVoice>& voices) = 0;
};

}  // namespace engine
