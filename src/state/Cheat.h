#pragma once
// Cheat: adds coins when its scene starts (a tester's shortcut); does not save.

#include "engine/core/Reflect.h"

class Cheat : public engine::Component {
public:
    int count = 0;  // coins to add

    void start() override;
};

template <>
inline void engine::registerType<Cheat>() {
    engine::reflect<Cheat>("Cheat").field("count", &Cheat::count);
}
