#pragma once
// f: marks a scene object; no fields and no behaviour.

#include "engine/core/Reflect.h"

class f : public engine::Component {};

inline const engine::TypeInfo& fType = engine::reflect<f>("f");
