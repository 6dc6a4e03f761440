#pragma once
// SelfRotation: spins its object about its own up axis, every frame.

#include "engine/core/Reflect.h"

class SelfRotation : public engine::Component {
public:
    float Speed = 0;  // degrees per second

    void update() override;
};

template <>
inline void engine::registerType<SelfRotation>() {
    engine::reflect<SelfRotation>("SelfRotation")
        .field("Speed", &SelfRotation::Speed);
}
