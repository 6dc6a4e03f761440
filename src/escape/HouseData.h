#pragma once
// HouseData: a house template's length along the street, which the street
// generator reads to space the houses. Only the template's value is read.

#include "engine/core/Reflect.h"

class HouseData : public engine::Component {
public:
    float customLengthZ = 10;  // metres along z
};

template <>
inline void engine::registerType<HouseData>() {
    engine::reflect<HouseData>("HouseData")
        .field("customLengthZ", &HouseData::customLengthZ);
}
