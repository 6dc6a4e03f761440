#pragma once
// hatPrice: one hat of the hat shop, set in the scene.

#include "engine/core/Reflect.h"

#include <string>

struct hatPrice {
    std::string key;  // the hat's key, as the kitten's TemplateSwitcher knows it
    int price = 0;    // coins
};

template <>
inline void engine::registerType<hatPrice>() {
    engine::reflectRecord<hatPrice>("hatPrice").field("key", &hatPrice::key).field("price", &hatPrice::price);
}
