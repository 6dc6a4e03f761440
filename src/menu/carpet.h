#pragma once
// carpet: one item of the carpet shop or of the plant shop, set in the
// scene; unlike a chair it has its own place in the room.

#include "engine/core/Reflect.h"
#include "engine/data/AssetRef.h"
#include "engine/data/ObjectTemplate.h"
#include "engine/ui/Text.h"

struct carpet {
    int id = 0;                                              // index into the owned list and into the shop's list
    engine::Ref<engine::Text> text_buy;                      // its button's label: price or owned text
    engine::AssetRef<engine::ObjectTemplate> assetReference; // the 3D item put in the room
    int price = 0;                                           // coins
    engine::Ref<engine::Transform> point;                    // where the item's copy stands
};

template <>
inline void engine::registerType<carpet>() {
    engine::reflectRecord<carpet>("carpet")
        .field("id", &carpet::id)
        .field("text_buy", &carpet::text_buy)
        .field("assetReference", &carpet::assetReference)
        .field("price", &carpet::price)
        .field("point", &carpet::point);
}
