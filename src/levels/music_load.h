#pragma once
// music_load: marks a scene object; no fields and no behaviour.

#include "engine/core/Reflect.h"

class music_load : public engine::Component {};

inline const engine::TypeInfo& music_loadType = engine::reflect<music_load>("music_load");
