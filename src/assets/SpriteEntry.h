#pragma once
// SpriteEntry: one picture an AtlasLoader hands out, by its name in the
// atlas, and the UI image that receives it.

#include "engine/core/Reflect.h"
#include "engine/ui/UiImage.h"

#include <string>

struct SpriteEntry {
    std::string spriteName;                    // the sprite's name in the atlas
    engine::Ref<engine::UiImage> targetImage;  // the image that receives it
};

template <>
inline void engine::registerType<SpriteEntry>() {
    engine::reflectRecord<SpriteEntry>("SpriteEntry")
        .field("spriteName", &SpriteEntry::spriteName)
        .field("targetImage", &SpriteEntry::targetImage);
}
