#pragma once
// MusicController: the background music of the whole run. It loads every
// track of clipReferences through the asset catalogue, starts a random one
// once all have loaded, then plays them one after another in the order
// their loads completed, the first again after the last. Its volume is
// StaticValues.musicVolume, applied whenever a track starts and whenever
// the settings change it. The first copy is kept across scene loads; a
// later copy removes its own object at creation.
//
// Track changes are timed in game time: while the time scale is 0 the
// track plays on to its end and the next one waits for game time to run.

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"
#include "engine/data/AssetRef.h"
#include "engine/data/AudioClip.h"

#include <memory>
#include <vector>

class MusicController : public engine::Component {
public:
    static inline engine::Ref<MusicController> Instance;  // the live music player
    std::vector<engine::AssetRef<engine::AudioClip>> clipReferences;  // the music tracks
    engine::Ref<engine::AudioSource> _audioSource;          // the one source the music plays on; never loops
    std::vector<std::shared_ptr<const engine::AudioClip>> _loadedClips;  // the playlist, in load-completion order
    std::vector<engine::AssetHandle<engine::AudioClip>> _loadHandles;    // one per load started, kept for release
    int _currentIndex = -1;           // index in _loadedClips of the track playing
    bool IsAdPaused = false;          // paused for an advert
    bool IsAdVisability = false;      // paused because the game is not visible
    engine::RoutineHandle _clipWatcher;  // the current track's end watcher, once armed

    void awake() override;
    void onDestroy() override;

    void LoadAllClips();
    void PlayRandomClip();
    void PlayNextClip();
    // Plays track index from its start and arms the end watcher; leaves _currentIndex alone.
    void PlayClipAtIndex(int index);
    // Waits duration seconds of game time, then goes on to the next track.
    engine::Routine ClipEndWatcher(double duration);
    // Puts StaticValues.musicVolume on the source.
    void UpdateMusicState();
    void PauseForAd();
    void ResumeAfterAd();
    void PauseForVisability();
    void ResumeAfterVisability();

private:
    void stopWatcher();
    // Continues the paused track and watches for its remaining time.
    void resumeTrack();
};

template <>
inline void engine::registerType<MusicController>() {
    engine::reflect<MusicController>("MusicController")
        .field("clipReferences", &MusicController::clipReferences)
        .field("_audioSource", &MusicController::_audioSource)
        .field("_loadedClips", &MusicController::_loadedClips)
        .field("_currentIndex", &MusicController::_currentIndex)
        .field("IsAdPaused", &MusicController::IsAdPaused)
        .field("IsAdVisability", &MusicController::IsAdVisability)
        .method("PlayNextClip", &MusicController::PlayNextClip)
        .method("UpdateMusicState", &MusicController::UpdateMusicState)
        .method("PauseForAd", &MusicController::PauseForAd)
        .method("ResumeAfterAd", &MusicController::ResumeAfterAd)
        .method("PauseForVisability", &MusicController::PauseForVisability)
        .method("ResumeAfterVisability", &MusicController::ResumeAfterVisability);
    engine::Statics::add("MusicController", [] { MusicController::Instance = nullptr; });
}
