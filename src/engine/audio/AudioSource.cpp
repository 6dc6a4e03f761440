/*
 * Keeps a source's play state, with its position counted in clip frames. playing_ and paused_ are
 * never both set, and voice_ remembers the clip in use apart from the public clip, so a swap shows
 * up as a difference. Every jump of the position draws a new generation number, which makes the
 * mixer take the submitted position over its own.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        log().warning("AudioSource on {}: play() on a disabled source does nothing", gameObject()->path());
        return;
    }
    if (!clip) {
        log().warning("AudioSource on {}: play() without a clip does nothing", gameObject()->path());
        return;
    }
    // Resumes only if clip is still the paused one; a different clip falls through and starts at
    // 0.
    if (paused_ && voice_ == clip) {
        unPause();
        return;
    }
    voice_ = clip;
    position_ = 0;
    playing_ = true;
    paused_ = false;
    jumped();
}

void AudioSource::pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    playing_ = true;
    jumped();
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
    voice_.reset();
}

double AudioSource::time() const {
    if (!voice_ || voice_->sampleRate <= 0) return 0;
    return position_ / voice_->sampleRate;
}

void AudioSource::setTime(double seconds) {
    if (!voice_ || !std::isfinite(seconds)) return;
    position_ = std::clamp(seconds * voice_->sampleRate, 0.0, double(voice_->frames()));
    jumped();
}

// The system's numbers start at 1, so 0 marks a position set without a system.
void AudioSource::jumped() { generation_ = system_ ? system_->nextGeneration() : 0; }

void AudioSource::followClip() {
    if (voice_ && voice_ != clip) stop();
}

void AudioSource::advance(double dt) {
    // Must come first: a source still playing after it has a voice_, which the code below
    // dereferences.
    followClip();
    if (!playing_) return;
    const long frames = voice_->frames();
    position_ += dt * voice_->sampleRate;
    if (position_ < double(frames)) return;
    // Keeps the overshoot: 105 in a loop of 100 frames goes on at 5.
    if (loop && frames > 0) position_ = std::fmod(position_, double(frames));
    else stop();
}

void AudioSource::fillVoice(AudioVoice& v) const {
    v.generation = generation_;
    v.clip = voice_;
    v.gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    v.loop = loop;
    v.position = position_;
    v.ended = false;
}

void AudioSource::onEnable() {
    system_ = engine().service<AudioSystem>();
    if (system_) {
        system_->add(*this);
    } else if (!warnedNoSystem_) {
        warnedNoSystem_ = true;
        log().warning("AudioSource on {}: the engine has no AudioSystem, so the source stays silent",
                      gameObject()->path());
    }
    // Follows registration, because play() draws its generation number through system_.
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() {
    stop();
    if (system_) system_->remove(*this);
    system_ = nullptr;
}

}  // namespace engine
