#pragma once
// SoundEnemy: a watcher's cry when it spots the kitten up close.

#include "enemies/EnemyVision.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"

class SoundEnemy : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audio;  // the cry; its own object's when empty
    engine::Ref<EnemyVision> vision;         // whose detections it answers; its own object's when empty

    void start() override;
    void onDestroy() override;

    // Plays the cry from the start for a detection of level 1 (near).
    void Sound(VisionTarget* target, int level);

private:
    engine::PersistentEvent<VisionTarget*, int>::Id listener_ = 0;
};

template <>
inline void engine::registerType<SoundEnemy>() {
    engine::reflect<SoundEnemy>("SoundEnemy")
        .field("audio", &SoundEnemy::audio)
        .field("vision", &SoundEnemy::vision);
}
