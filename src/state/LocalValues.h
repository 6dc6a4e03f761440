#pragma once
// LocalValues: flags that live for one run and are never saved.

#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"

class LocalValues {
public:
    // Set the first time in a run that the item offers make their draw.
    static inline bool offerOrder = false;
};

template <>
inline void engine::registerType<LocalValues>() {
    engine::reflectStatic<LocalValues>("LocalValues").field("offerOrder", &LocalValues::offerOrder);
    engine::Statics::add("LocalValues", [] { LocalValues::offerOrder = false; });
}
