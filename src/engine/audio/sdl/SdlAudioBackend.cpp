/*
 * Plays the game's voices through SDL's default output device. open() starts SDL audio, gives SDL
 * the backend's address and unpauses the device; from then on SDL calls callback(), which has
 * fill() mix floats into scratch_ and convert them to 16-bit samples. When SDL or the device fails
 * to start, the caller gets a silent backend instead.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;  // about 23 ms: short enough for effects, long enough not to starve
}  // namespace

SdlAudioBackend::SdlAudioBackend(int sampleRate, int channels, int bufferFrames)
    : mixer_(sampleRate, channels), scratch_(size_t(bufferFrames) * size_t(channels)) {}

std::unique_ptr<AudioBackend> SdlAudioBackend::open(Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.warning("Audio: SDL audio did not start ({}); the game plays without sound", SDL_GetError());
        return std::make_unique<NullAudioBackend>();
    }
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(kSampleRate, kChannels, kBufferFrames));
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioBackend::callback;
    // The heap object keeps this address when ownership passes to the caller.
    want.userdata = backend.get();
    SDL_AudioSpec got{};
    // No format changes allowed: SDL converts to whatever the device wants.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (device == 0) {
        log.warning("Audio: no sound device opened ({}); the game plays without sound", SDL_GetError());
        // device_ is still 0 here, so the destructor does nothing and this call alone balances the
        // init.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<NullAudioBackend>();
    }
    backend->device_ = device;
    SDL_PauseAudioDevice(device, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ == 0) return;
    // Closing comes first because the callback uses mixer_ and scratch_, which are freed after
    // this body.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::callback(void* self, uint8_t* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    const int frames = bytes / int(sizeof(int16_t) * size_t(backend->mixer_.channels()));
    backend->fill(reinterpret_cast<int16_t*>(stream), frames);
}

void SdlAudioBackend::fill(int16_t* out, int frames) {
    const int channels = mixer_.channels();
    // Requests larger than scratch_ are split: with room for 1024 frames, 2500 become 1024, 1024
    // and 452.
    const int chunk = int(scratch_.size()) / channels;
    while (frames > 0) {
        const int n = std::min(frames, chunk);
        mixer_.mix(scratch_.data(), n);
        for (int i = 0; i < n * channels; ++i)
            out[i] = int16_t(std::lround(std::clamp(scratch_[size_t(i)], -1.0f, 1.0f) * 32767.0f));
        out += n * channels;
        frames -= n;
    }
}

}  // namespace engine
