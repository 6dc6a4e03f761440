#pragma once
// rotate_wing: turns its object one degree about its own z axis every
// physics step (a windmill's sails, a fan).

#include "engine/core/Reflect.h"

class rotate_wing : public engine::Component {
public:
    void fixedUpdate() override;
};

template <>
inline void engine::registerType<rotate_wing>() {
    engine::reflect<rotate_wing>("rotate_wing");
}
