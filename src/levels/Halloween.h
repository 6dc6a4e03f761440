#pragma once
// Halloween: marks a scene object; no fields and no behaviour.

#include "engine/core/Reflect.h"

class Halloween : public engine::Component {};

inline const engine::TypeInfo& HalloweenType = engine::reflect<Halloween>("Halloween");
