#pragma once
// r: marks a scene object; no fields and no behaviour.

#include "engine/core/Reflect.h"

class r : public engine::Component {};

inline const engine::TypeInfo& rType = engine::reflect<r>("r");
