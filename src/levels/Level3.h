#pragma once
// Level3: the script of home level 3, on the kitten itself. The kitchen is
// closed by a grate: touching the grate ("reshetka"), the button that opens
// it ("Button") and the food ("Eat") each tells the next step, again on
// every touch.

#include "engine/core/Reflect.h"

class Level3 : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override;
};

template <>
inline void engine::registerType<Level3>() {
    engine::reflect<Level3>("Level3");
}
