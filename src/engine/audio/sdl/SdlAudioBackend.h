#pragma once
// SdlAudioBackend: sound through SDL's default output device (16-bit
// stereo at 44.1 kHz; SDL converts for the device). Every playing voice is
// mixed in SDL's audio callback by an AudioMixer. The driver is SDL's
// choice, or SDL_AUDIODRIVER's: "dummy" plays silently in real time, "disk"
// writes the raw samples to SDL_DISKAUDIOFILE.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Log;

class SdlAudioBackend : public AudioBackend {
public:
    // Opens the output device. When none opens, the game goes on silently:
    // the answer is a NullAudioBackend and log gets one warning saying why.
    static std::unique_ptr<AudioBackend> open(Log& log);
    // Closes the device; the callback has finished when it returns.
    ~SdlAudioBackend() override;

    std::string_view name() const override { return "sdl"; }
    void submit(std::vector<AudioVoice>& voices) override { mixer_.submit(voices); }

private:
    SdlAudioBackend(int sampleRate, int channels, int bufferFrames);
    static void callback(void* self, uint8_t* stream, int bytes);
    void fill(int16_t* out, int frames);

    uint32_t device_ = 0;        // SDL's device id; 0 before it opened
    AudioMixer mixer_;
    std::vector<float> scratch_;  // one device buffer of mixed floats, sized at open
};

}  // namespace engine
