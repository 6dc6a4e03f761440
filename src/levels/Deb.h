#pragma once
// Deb: marks a scene object; no fields and no behaviour.

#include "engine/core/Reflect.h"

class Deb : public engine::Component {};

inline const engine::TypeInfo& DebType = engine::reflect<Deb>("Deb");
