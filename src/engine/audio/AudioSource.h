#pragma once
// AudioSource: plays one clip at a time on a game object: the music player's
// track, the sound-effect player's effects.
//
// Play positions advance in real time (unscaled frame time), so sound goes
// on while the game's time scale is 0. A source that does not loop stops at
// the end of its clip (its time reads 0 again); a looping one starts over.
// Putting another clip on a playing or paused source stops it; play() then
// starts the new clip. Disabling the source, or its object, stops it.
//
// A source plays through the engine's AudioSystem; without one it warns
// once and stays silent (its state still changes, its position stands).

#include "engine/audio/AudioClipField.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/data/AudioClip.h"

#include <memory>

namespace engine {

class AudioSystem;
struct AudioVoice;

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;  // what play() plays; in files {"asset": "key"}
    float volume = 1;                       // 0 to 1
    bool mute = false;                      // silent, though it keeps playing
    bool loop = false;                      // start over at the end of the clip
    bool playOnAwake = true;                // play the clip whenever the source is enabled

    // Plays clip from its start; on a source paused on the same clip it
    // continues from where it was paused. Without a clip, or while the
    // source is disabled, it warns and does nothing.
    void play();
    // Holds the play position; unPause() or play() go on from it.
    void pause();
    void unPause();
    // Stops and rewinds.
    void stop();
    // True while the clip plays (false while paused or stopped).
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    // Play position in seconds (0 when stopped).
    double time() const;
    // Moves the play position of a playing or paused source, clamped to the clip.
    void setTime(double seconds);
    // Length of clip in seconds; 0 without a clip.
    double clipLength() const { return clip ? clip->length() : 0.0; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioSystem;
    // Stops a voice whose clip was swapped underneath it.
    void followClip();
    // Moves the play position on by dt real seconds.
    void advance(double dt);
    void fillVoice(AudioVoice& voice) const;
    void jumped();

    AudioSystem* system_ = nullptr;          // where it is registered, while enabled
    std::shared_ptr<const AudioClip> voice_;  // the clip being played or paused
    double position_ = 0;                    // in frames of voice_
    uint64_t generation_ = 0;                // the voice's number since its position last jumped
    bool playing_ = false;
    bool paused_ = false;
    bool warnedNoSystem_ = false;
};

template <>
inline void registerType<AudioSource>() {
    reflect<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("mute", &AudioSource::mute)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake);
}

}  // namespace engine
