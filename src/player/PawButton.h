#pragma once
// PawButton: marks the two on-screen paw buttons of touch mode. Their
// clicks call Controller.pawl and Controller.pawr (listeners in the scene).

#include "engine/core/Reflect.h"

class PawButton : public engine::Component {};

template <>
inline void engine::registerType<PawButton>() {
    engine::reflect<PawButton>("PawButton");
}
