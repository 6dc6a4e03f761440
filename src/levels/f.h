#pragma once
// f: marks a scene object; no fields and no behaviour.

#include "engine/core/Reflect.h"

class f : public engine::Component {};

template <>
inline void engine::registerType<f>() {
    engine::reflect<f>("f");
}
