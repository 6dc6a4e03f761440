/*
 * Looks up the AudioSource on its own object at each use; trigger events set the volume and
 * physics steps the mute flag, so neither overwrites the other.
 */
#include "enemies/BotAudio.h"

#include "state/StaticValues.h"

using namespace engine;

void BotAudio::start() {
    if (AudioSource* s = source()) s->volume = kQuiet;
}

void BotAudio::fixedUpdate() {
    if (AudioSource* s = source()) s->mute = !StaticValues::sound;
}

void BotAudio::onTriggerEnter(Collider&) {
    if (AudioSource* s = source()) s->volume = kLoud;
}

void BotAudio::onTriggerExit(Collider&) {
    if (AudioSource* s = source()) s->volume = kQuiet;
}
