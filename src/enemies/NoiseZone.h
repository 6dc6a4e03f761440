#pragma once
// NoiseZone: a floor area that makes a noise when the kitten steps in,
// alerting every watcher within alert_range to the area. After a noise it
// stays quiet for cooldown seconds.

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"
#include "engine/data/TemplateRef.h"

class NoiseZone : public engine::Component {
public:
    float alert_range = 20;                     // watchers closer than this hear the noise, units
    float cooldown = 4;                         // seconds of quiet after a noise
    engine::TemplateRef noise_fx;               // effect made above the area; may be empty
    engine::Ref<engine::AudioSource> audio_source;  // the noise; its own object's when empty, may be empty
    float timer = 0;                            // ready while above 0

    void awake() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

    void TriggerNoise();
};

template <>
inline void engine::registerType<NoiseZone>() {
    engine::reflect<NoiseZone>("NoiseZone")
        .field("alert_range", &NoiseZone::alert_range)
        .field("cooldown", &NoiseZone::cooldown)
        .field("noise_fx", &NoiseZone::noise_fx)
        .field("audio_source", &NoiseZone::audio_source)
        .field("timer", &NoiseZone::timer)
        .method("TriggerNoise", &NoiseZone::TriggerNoise);
}
