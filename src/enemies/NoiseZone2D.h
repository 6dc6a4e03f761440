#pragma once
// NoiseZone2D: the noise area of flat (2D) scenes. It alerts watchers like
// NoiseZone, on two-dimensional overlaps, and has no quiet time after a
// noise: every entry makes one.

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"
#include "engine/data/TemplateRef.h"

class NoiseZone2D : public engine::Component {
public:
    float alert_range = 20;                     // watchers closer than this hear the noise, units
    float cooldown = 4;                         // kept for symmetry with NoiseZone; never started here
    engine::TemplateRef noise_fx;               // effect made above the area; may be empty
    engine::Ref<engine::AudioSource> audio_source;  // the noise; its own object's when empty, may be empty
    float timer = 0;                            // ready while above 0

    void awake() override;
    void update() override;
    // An object entered the area's flat shape: the engine has no 2D physics
    // of its own, so whatever tracks flat overlaps calls this.
    void onTriggerEnter2D(engine::GameObject& other);

    void TriggerNoise();
};

template <>
inline void engine::registerType<NoiseZone2D>() {
    engine::reflect<NoiseZone2D>("NoiseZone2D")
        .field("alert_range", &NoiseZone2D::alert_range)
        .field("cooldown", &NoiseZone2D::cooldown)
        .field("noise_fx", &NoiseZone2D::noise_fx)
        .field("audio_source", &NoiseZone2D::audio_source)
        .field("timer", &NoiseZone2D::timer)
        .method("TriggerNoise", &NoiseZone2D::TriggerNoise);
}
