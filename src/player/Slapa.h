#pragma once
// Slapa: the speed pick-up. It spins until a character with
// CharacterControls takes it, doubles that character's speed for `seconds`
// with a notice on the screen, and is gone afterwards.

#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"

class Slapa : public engine::Component {
public:
    engine::Ref<engine::Text> instruction;   // the notice label
    float seconds = 5;                       // length of the boost, seconds of game time
    engine::Ref<engine::GameObject> obj;     // the character that took it

    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

    engine::Routine timer();
};

template <>
inline void engine::registerType<Slapa>() {
    engine::reflect<Slapa>("Slapa")
        .field("instruction", &Slapa::instruction)
        .field("seconds", &Slapa::seconds)
        .field("obj", &Slapa::obj);
}
