#pragma once
// Halloween: marks a scene object; no fields and no behaviour.

#include "engine/core/Reflect.h"

class Halloween : public engine::Component {};

template <>
inline void engine::registerType<Halloween>() {
    engine::reflect<Halloween>("Halloween");
}
