/*
 * Turns a vision target's entry into an alert for nearby watchers, with timer as the gate between
 * noises.
 */
#include "enemies/NoiseZone.h"

#include "enemies/EnemyVision.h"
#include "enemies/VisionTarget.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

using namespace engine;

void NoiseZone::awake() {
    if (!audio_source) audio_source = getComponent<AudioSource>();
}

void NoiseZone::update() { timer += float(time().deltaTime); }

void NoiseZone::onTriggerEnter(Collider& other) {
    if (timer > 0 && other.gameObject()->getComponentInParent<VisionTarget>()) TriggerNoise();
}

void NoiseZone::TriggerNoise() {
    // Counts up from here: with cooldown 4 it starts at -4 and entries work again after 4 seconds.
    // Direct calls skip that check.
    timer = -cooldown;
    const vec3 pos = transform()->position();
    for (EnemyVision* vision : EnemyVision::GetAllInRange(pos, alert_range)) vision->Alert(pos);
    if (noise_fx) noise_fx->instantiate(scene(), pos + vec3(0, 1, 0), noise_fx->root().transform().rotation());
    if (audio_source && audio_source->isActiveAndEnabled()) audio_source->play();
}
