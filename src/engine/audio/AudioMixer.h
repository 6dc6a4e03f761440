#pragma once
// AudioMixer: adds the playing voices into an output buffer, for a device's
// audio thread. The main thread hands over voice lists with submit; the
// audio thread takes the newest at the start of a mix, under a mutex held
// only for a swap, and never allocates or frees. Clips of other sample rates
// are resampled linearly; a mono clip plays on every output channel.

#include "engine/audio/AudioVoice.h"

#include <mutex>
#include <vector>

namespace engine {

class AudioMixer {
public:
    // Output format: frames per second and interleaved channels.
    AudioMixer(int sampleRate, int channels);

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

    // Main thread: the voices to play from now on. Takes the contents of
    // voices and leaves an older list there, to be cleared by the caller.
    void submit(std::vector<AudioVoice>& voices);
    // Audio thread: writes frames frames of interleaved samples to out (each
    // voice times its gain, added up, not clipped).
    void mix(float* out, int frames);

private:
    // Switches to the newest submitted list, keeping read positions of the
    // voices that go on.
    void takeSubmitted();
    void mixVoice(AudioVoice& voice, float* out, int frames) const;

    int sampleRate_;
    int channels_;
    std::mutex mutex_;
    std::vector<AudioVoice> submitted_;  // newest hand-over, or the list the mixer let go of (guarded)
    bool fresh_ = false;                 // submitted_ is newer than playing_ (guarded)
    std::vector<AudioVoice> playing_;    // the audio thread's own list
};

}  // namespace engine
