#pragma once
// Deb: marks a scene object; no fields and no behaviour.

#include "engine/core/Reflect.h"

class Deb : public engine::Component {};

template <>
inline void engine::registerType<Deb>() {
    engine::reflect<Deb>("Deb");
}
