/*
 * Mixes voice lists into float buffers across two threads. submit() swaps a list in under the
 * mutex; mix() silences the buffer, switches to a newer list if it can, then adds each voice by
 * linear interpolation. Read positions live in playing_ and pass from list to list by generation
 * number, so a voice runs on while it is submitted anew.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(int sampleRate, int channels)
    : sampleRate_(std::max(1, sampleRate)), channels_(std::max(1, channels)) {
    submitted_.reserve(64);
    playing_.reserve(64);
}

void AudioMixer::submit(std::vector<AudioVoice>& voices) {
    std::lock_guard lock(mutex_);
    submitted_.swap(voices);
    fresh_ = true;
}

void AudioMixer::takeSubmitted() {
    // Never wait for the main thread: a busy lock only delays the new list
    // to the next buffer.
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock() || !fresh_) return;
    // From here submitted_ is the list played until now, read below for its positions and given
    // back by the next submit(), so no clip is released here.
    playing_.swap(submitted_);
    fresh_ = false;
    for (AudioVoice& v : playing_) {
        for (const AudioVoice& old : submitted_) {
            // The same generation means no jump, so the mixer's own position replaces the
            // submitted one.
            if (old.generation == v.generation) {
                v.position = old.position;
                v.ended = old.ended;
                break;
            }
        }
    }
}

void AudioMixer::mix(float* out, int frames) {
    std::fill(out, out + long(frames) * channels_, 0.0f);
    takeSubmitted();
    for (AudioVoice& v : playing_) mixVoice(v, out, frames);
}

void AudioMixer::mixVoice(AudioVoice& v, float* out, int frames) const {
    if (v.ended || !v.clip) return;
    const AudioClip& clip = *v.clip;
    const long total = clip.frames();
    const int clipChannels = clip.channels;
    if (total <= 0 || clipChannels <= 0 || clip.sampleRate <= 0) {
        v.ended = true;
        return;
    }
    const float* samples = clip.samples.data();
    // Clip frames per output frame: a 22050 Hz clip at 44100 Hz output steps by 0.5.
    const double step = double(clip.sampleRate) / sampleRate_;
    double pos = std::max(0.0, v.position);
    for (int f = 0; f < frames; ++f) {
        if (pos >= double(total)) {
            if (!v.loop) {
                v.ended = true;
                break;
            }
            pos = std::fmod(pos, double(total));
        }
        const long i0 = std::min(long(pos), total - 1);
        // The last frame blends into frame 0 in a loop and into itself otherwise, so nothing past
        // the end is read.
        const long i1 = i0 + 1 < total ? i0 + 1 : (v.loop ? 0 : i0);
        const float frac = float(pos - double(i0));
        float* frame = out + long(f) * channels_;
        for (int ch = 0; ch < channels_; ++ch) {
            const int src = std::min(ch, clipChannels - 1);
            const float a = samples[i0 * clipChannels + src];
            const float b = samples[i1 * clipChannels + src];
            frame[ch] += v.gain * (a + (b - a) * frac);
        }
        pos += step;
    }
    v.position = pos;
}

}  // namespace engine
