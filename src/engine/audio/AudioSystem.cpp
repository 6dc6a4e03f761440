/*
 * Drives the registered sources through a frame: frameStart() moves their positions on, and
 * endOfFrame() gathers the playing ones into voices_ for the backend. The source pointers are not
 * owned.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

namespace engine {

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {
    voices_.reserve(64);
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

AudioSystem::~AudioSystem() {
    // A source that outlives the system would otherwise call remove() on a destroyed object in
    // onDisable().
    for (AudioSource* s : sources_) s->system_ = nullptr;
}

void AudioSystem::add(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::remove(AudioSource& source) {
    auto it = std::find(sources_.begin(), sources_.end(), &source);
    if (it != sources_.end()) sources_.erase(it);
}

void AudioSystem::frameStart() {
    const double dt = engine_.time().unscaledDeltaTime;
    for (AudioSource* s : sources_) s->advance(dt);
}

void AudioSystem::endOfFrame() {
    // May hold an older list the backend left; clearing it drops those clip references on this
    // thread.
    voices_.clear();
    for (AudioSource* s : sources_) {
        // Catches a clip swapped since frameStart(), so the old one is not submitted.
        s->followClip();
        if (!s->isPlaying()) continue;
        s->fillVoice(voices_.emplace_back());
    }
    backend_->submit(voices_);
}

}  // namespace engine
