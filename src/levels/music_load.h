#pragma once
// music_load: marks a scene object; no fields and no behaviour.

#include "engine/core/Reflect.h"

class music_load : public engine::Component {};

template <>
inline void engine::registerType<music_load>() {
    engine::reflect<music_load>("music_load");
}
