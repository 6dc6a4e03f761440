/*
 * Alerts nearby watchers to this area's position when a vision target enters, and plays the effect
 * and sound.
 */
#include "enemies/NoiseZone2D.h"

#include "enemies/EnemyVision.h"
#include "enemies/VisionTarget.h"
#include "engine/core/Engine.h"

using namespace engine;

void NoiseZone2D::awake() {
    if (!audio_source) audio_source = getComponent<AudioSource>();
}

void NoiseZone2D::update() { timer += float(time().deltaTime); }

void NoiseZone2D::onTriggerEnter2D(GameObject& other) {
    // The timer starts at 0 and only grows here, so by itself it holds back entries just until the
    // first update.
    if (timer > 0 && other.getComponentInParent<VisionTarget>()) TriggerNoise();
}

void NoiseZone2D::TriggerNoise() {
    const vec3 pos = transform()->position();
    for (EnemyVision* vision : EnemyVision::GetAllInRange(pos, alert_range)) vision->Alert(pos);
    if (noise_fx) noise_fx->instantiate(scene(), pos + vec3(0, 1, 0), noise_fx->root().transform().rotation());
    if (audio_source && audio_source->isActiveAndEnabled()) audio_source->play();
}
