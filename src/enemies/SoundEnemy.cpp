/*
 * Subscribes Sound to the watcher's detection event in start and drops the subscription in
 * onDestroy.
 */
#include "enemies/SoundEnemy.h"

using namespace engine;

void SoundEnemy::start() {
    if (!audio) audio = getComponent<AudioSource>();
    if (!vision) vision = getComponent<EnemyVision>();
    if (!vision) return;
    // The listener holds a Ref and tests it, so a call after this component is gone does nothing.
    Ref<SoundEnemy> self(this);
    listener_ = vision->onDetectTarget.addListener([self](VisionTarget* target, int level) {
        if (self) self->Sound(target, level);
    });
}

void SoundEnemy::onDestroy() {
    if (vision && listener_) vision->onDetectTarget.removeListener(listener_);
}

void SoundEnemy::Sound(VisionTarget*, int level) {
    if (level != 1 || !audio || !audio->isActiveAndEnabled()) return;
    // Stopping first makes a repeated detection restart the cry.
    audio->stop();
    audio->play();
}
