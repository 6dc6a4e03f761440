#pragma once
// water_kill: a level designer's probe. Every physics step it looks 10
// units down its own down direction and logs when something is there; it
// does nothing else.

#include "engine/core/Reflect.h"

class water_kill : public engine::Component {
public:
    static constexpr float kReach = 10;  // metres

    void fixedUpdate() override;
};

template <>
inline void engine::registerType<water_kill>() {
    engine::reflect<water_kill>("water_kill");
}
