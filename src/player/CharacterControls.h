#pragma once
// CharacterControls: a second kind of character with its own walking speed,
// the one the speed pick-up doubles. The kitten does not carry one.

#include "engine/core/Reflect.h"

class CharacterControls : public engine::Component {
public:
    float move_speed = 5;  // units per second; a level's own script walks the character at it
};

template <>
inline void engine::registerType<CharacterControls>() {
    engine::reflect<CharacterControls>("CharacterControls")
        .field("move_speed", &CharacterControls::move_speed);
}
