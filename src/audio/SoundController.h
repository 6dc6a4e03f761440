#pragma once
// SoundController: the one player of the game's four sound effects, by key:
// "hit", "mur" (the kitten's purr), "coin" and "click". It loads their clips
// through the asset catalogue at creation and plays one on request on its
// single source, so a new effect cuts off the one still playing. The first
// copy is kept across scene loads; a later copy removes its own object.
//
// Volumes, with v = StaticValues.soundVolume: "hit" v x 0.7, "mur" v,
// "coin" v x 0.4, "click" v x 0.5; keys are exact and case-sensitive.

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"
#include "engine/data/AssetRef.h"
#include "engine/data/AudioClip.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class SoundController : public engine::Component {
public:
    static inline engine::Ref<SoundController> instance;  // the live sound-effect player
    engine::Ref<engine::AudioSource> source;                // every effect plays on it
    engine::AssetRef<engine::AudioClip> hitRef;             // clip of "hit"
    engine::AssetRef<engine::AudioClip> murRef;             // clip of "mur", the purr
    engine::AssetRef<engine::AudioClip> coinRef;            // clip of "coin"
    engine::AssetRef<engine::AudioClip> clickRef;           // clip of "click"
    std::map<std::string, std::shared_ptr<const engine::AudioClip>> loadedClips;  // clips that have loaded, by key
    // The four keys with their references, in the order "hit", "mur", "coin", "click"; built at creation.
    std::vector<std::pair<std::string, engine::AssetRef<engine::AudioClip>*>> references;

    void awake() override;
    void onDestroy() override;

    // Plays the effect with key zn from its start, unless sound is switched off.
    void play(std::string zn);
    // The volume of effect zn at the current sound volume.
    static float GetVolume(const std::string& zn);
};

template <>
inline void engine::registerType<SoundController>() {
    engine::reflect<SoundController>("SoundController")
        .field("source", &SoundController::source)
        .field("hitRef", &SoundController::hitRef)
        .field("murRef", &SoundController::murRef)
        .field("coinRef", &SoundController::coinRef)
        .field("clickRef", &SoundController::clickRef)
        .method("play", &SoundController::play);
    engine::Statics::add("SoundController", [] { SoundController::instance = nullptr; });
}
