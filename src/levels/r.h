#pragma once
// r: marks a scene object; no fields and no behaviour.

#include "engine/core/Reflect.h"

class r : public engine::Component {};

template <>
inline void engine::registerType<r>() {
    engine::reflect<r>("r");
}
