/*
 * Loads a playlist asynchronously and keeps it going with one timed routine per track. awake()
 * starts the loads, each success adds a clip, and the one that completes the list starts playback
 * through PlayClipAtIndex(), which arms ClipEndWatcher(). When that wait ends it calls
 * PlayNextClip(), and the cycle repeats. Pausing a playing source also stops its watcher, and
 * resuming arms a new one for the time left.
 */
#include "audio/MusicController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/AssetCatalogue.h"
#include "state/StaticValues.h"

void MusicController::awake() {
    // A duplicate returns before it takes over Instance or starts a load, so its own onDestroy()
    // has no handles to release.
    if (Instance && Instance.get() != this) {
        destroy(gameObject());
        return;
    }
    Instance = this;
    engine().keepAcrossLoads(*gameObject());
    auto* source = getComponent<engine::AudioSource>();
    if (!source) {
        source = gameObject()->addComponent<engine::AudioSource>();
        source->playOnAwake = false;
    }
    source->loop = false;
    _audioSource = source;
    LoadAllClips();
}

void MusicController::onDestroy() {
    for (auto& handle : _loadHandles)
        if (handle.isValid()) handle.release();
    _loadHandles.clear();
}

void MusicController::LoadAllClips() {
    if (clipReferences.empty()) return;
    auto* catalogue = engine().service<engine::AssetCatalogue>();
    if (!catalogue) {
        log().error("Failed to load audio clip: the engine has no asset catalogue");
        return;
    }
    for (auto& reference : clipReferences) {
        engine::AssetHandle<engine::AudioClip> handle = catalogue->load<engine::AudioClip>(reference.runtimeKey());
        _loadHandles.push_back(handle);
        // A load may complete after this component is gone, so the callback holds a Ref and tests
        // it before use.
        engine::Ref<MusicController> self = this;
        handle.onCompleted([self](const engine::AssetHandle<engine::AudioClip>& done) {
            MusicController* me = self.get();
            if (!me) return;
            auto clip = done.result();
            if (!done.succeeded() || !clip) {
                me->log().error("Failed to load audio clip: {}", done.debugName());
                return;
            }
            me->_loadedClips.push_back(clip);
            // With three references, the third successful load starts the music. The clip is added
            // first so that it is counted and can be chosen.
            if (me->_loadedClips.size() == me->clipReferences.size()) {
                me->PlayRandomClip();
                me->UpdateMusicState();
            }
        });
    }
}

void MusicController::PlayRandomClip() {
    if (_loadedClips.empty()) {
        LoadAllClips();
        return;
    }
    _currentIndex = random().range(0, int(_loadedClips.size()));
    PlayClipAtIndex(_currentIndex);
}

void MusicController::PlayNextClip() {
    if (_loadedClips.empty()) {
        LoadAllClips();
        return;
    }
    // With three clips, index 2 wraps to 0; the initial -1 also leads to 0.
    _currentIndex = (_currentIndex + 1) % int(_loadedClips.size());
    PlayClipAtIndex(_currentIndex);
}

void MusicController::PlayClipAtIndex(int index) {
    engine::AudioSource* source = _audioSource.get();
    // A missing source or a bad index returns before stopWatcher(), so the current track and its
    // watcher carry on undisturbed.
    if (!source || index < 0 || index >= int(_loadedClips.size())) return;
    // The old watcher has to go first, or it would still fire at the old track's end and cut the
    // new one short.
    stopWatcher();
    source->clip = _loadedClips[size_t(index)];
    source->stop();
    source->play();
    UpdateMusicState();
    _clipWatcher = startRoutine(ClipEndWatcher(source->clipLength()));
}

engine::Routine MusicController::ClipEndWatcher(double duration) {
    co_await engine::waitSeconds(duration);
    // PauseForAd() leaves the watcher armed when the source is not playing, so the flag is tested
    // again here to keep a track from starting during an advert.
    if (!IsAdPaused) PlayNextClip();
}

void MusicController::UpdateMusicState() {
    if (engine::AudioSource* source = _audioSource.get()) source->volume = StaticValues::musicVolume;
}

void MusicController::stopWatcher() {
    if (_clipWatcher) stopRoutine(_clipWatcher);
    // Clearing the handle makes a second call do nothing.
    _clipWatcher = {};
}

void MusicController::PauseForAd() {
    // Set even when nothing is playing, because the flag also makes both visibility methods return
    // early until the advert is over.
    IsAdPaused = true;
    engine::AudioSource* source = _audioSource.get();
    if (source && source->isPlaying()) {
        source->pause();
        stopWatcher();
    }
}

// Uses the source unchecked, so callers must first make sure that it exists and has a clip.
void MusicController::resumeTrack() {
    engine::AudioSource* source = _audioSource.get();
    source->play();
    UpdateMusicState();
    stopWatcher();
    // A 180 s clip paused at 50 s gets a wait of 130 s; waiting the full length would leave
    // silence before the next track.
    _clipWatcher = startRoutine(ClipEndWatcher(source->clipLength() - source->time()));
}

void MusicController::ResumeAfterAd() {
    engine::AudioSource* source = _audioSource.get();
    if (!source || !source->clip) return;
    IsAdPaused = false;
    resumeTrack();
}

void MusicController::PauseForVisability() {
    if (IsAdPaused) return;
    IsAdVisability = true;
    engine::AudioSource* source = _audioSource.get();
    if (source && source->isPlaying()) {
        source->pause();
        stopWatcher();
    }
}

void MusicController::ResumeAfterVisability() {
    engine::AudioSource* source = _audioSource.get();
    if (!source || !source->clip || IsAdPaused) return;
    IsAdVisability = false;
    resumeTrack();
}
