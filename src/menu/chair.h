#pragma once
// chair: one item of the chair shop, set in the scene.

#include "engine/core/Reflect.h"
#include "engine/data/AssetRef.h"
#include "engine/data/ObjectTemplate.h"
#include "engine/ui/Text.h"

struct chair {
    int id = 0;                                              // index into chair_buyed and into the shop's list
    engine::Ref<engine::Text> text_buy;                      // its button's label: price or owned text
    engine::AssetRef<engine::ObjectTemplate> assetReference; // the 3D chair put in the room
    int price = 0;                                           // coins
};

template <>
inline void engine::registerType<chair>() {
    engine::reflectRecord<chair>("chair")
        .field("id", &chair::id)
        .field("text_buy", &chair::text_buy)
        .field("assetReference", &chair::assetReference)
        .field("price", &chair::price);
}
