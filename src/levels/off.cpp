/*
 * Sets the volume again every physics step, so a switch changed during play needs no notification.
 */
#include "levels/off.h"

#include "engine/audio/AudioSource.h"
#include "state/StaticValues.h"

using namespace engine;

void off::fixedUpdate() {
    AudioSource* source = getComponent<AudioSource>();
    if (!source) return;
    const bool on = music_or_sound ? StaticValues::music : StaticValues::sound;
    source->volume = on ? 1.0f : 0.0f;
}
