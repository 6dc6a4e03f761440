#include "levels/Trigger.h"

#include "engine/audio/AudioSource.h"
#include "state/StaticValues.h"

using namespace engine;

void Trigger::awake() { followSoundSwitch(); }

// The switch can change mid-level from the pause panel, so the mute keeps
// following it rather than being fixed at creation.
void Trigger::update() { followSoundSwitch(); }

void Trigger::followSoundSwitch() {
    if (auto* source = getComponent<AudioSource>()) source->mute = !StaticValues::sound;
}

void Trigger::onTriggerEnter(Collider&) {
    for (const auto& object : on)
        if (object) object->setActive(true);
    for (const auto& object : off)
        if (object) object->setActive(false);
}
