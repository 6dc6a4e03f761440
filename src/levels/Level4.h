#pragma once
// Level4: the script of home level 4, on the kitten itself. A boy guards
// the kitchen: touching its grate ("reshetka") says how to distract him,
// touching the food ("Eat") says to run.

#include "engine/core/Reflect.h"

class Level4 : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override;
};

template <>
inline void engine::registerType<Level4>() {
    engine::reflect<Level4>("Level4");
}
