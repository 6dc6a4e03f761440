#pragma once
// RecordJson: a plain record (registered with reflectRecord) as a JSON
// object text, its fields under their names in declaration order:
//   toJson(GeoPayload{10.5, 20.25, 5, 100.5})
//   -> {"latitude":10.5,"longitude":20.25,"accuracy":5.0,"timestamp":100.5}

#include "engine/core/Reflect.h"

#include <string>

namespace engine {

std::string recordJson(const TypeInfo& type, const void* record);

template <class T>
std::string toJson(const T& record) {
    return recordJson(typeOf<T>(), &record);
}

}  // namespace engine
