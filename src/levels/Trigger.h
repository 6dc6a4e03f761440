#pragma once
// Trigger: a switch volume. Whatever enters it (the kitten, an enemy, a
// pushed prop) shows the objects of `on` and then hides those of `off`,
// on every entry. Its own sound, if it has one, follows the sound-effect
// switch.

#include "engine/core/Reflect.h"

#include <vector>

class Trigger : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> on;   // shown on entry, in list order
    std::vector<engine::Ref<engine::GameObject>> off;  // hidden on entry, after `on`

    void awake() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void followSoundSwitch();
};

template <>
inline void engine::registerType<Trigger>() {
    engine::reflect<Trigger>("Trigger")
        .field("on", &Trigger::on)
        .field("off", &Trigger::off);
}
