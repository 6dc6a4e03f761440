#pragma once
// NullAudioBackend: no device and no output. Sources still play: their play
// positions advance with real frame time (the AudioSystem keeps them), so
// headless runs, tests and machines without a sound device behave as the
// window does, only silently.

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    std::string_view name() const override { return "null"; }
    void submit(std::vector<AudioVoice>& voices) override {}
};

}  // namespace engine
