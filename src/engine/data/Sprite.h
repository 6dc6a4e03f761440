#pragma once
// Sprite: a named rectangle of a sprite atlas's picture, as UI images draw it.
// In files: {"asset": "atlas-key", "sprite": "name"}, or null for none.

#include "engine/core/Reflect.h"
#include "engine/data/Material.h"

#include <memory>
#include <string>

namespace engine {

struct Sprite {
    std::string name;                       // the sprite's name in its atlas
    std::string atlasKey;                   // catalogue key of the atlas it came from
    std::shared_ptr<const Image> texture;   // the atlas's whole picture
    int x = 0, y = 0;                       // top-left corner in the picture, pixels
    int width = 0, height = 0;              // size in pixels

    // Texture coordinates of the rectangle, [0, 1], v down from the top row.
    vec2 uvMin() const;
    vec2 uvMax() const;
};

// A sprite field holds a shared sprite of a loaded atlas.
template <>
struct FieldTraits<std::shared_ptr<const Sprite>> : SimpleFieldType<std::shared_ptr<const Sprite>> {
    std::string name() const override { return "sprite"; }
    Json write(const void* v) const override;
    void read(void* v, const Json& j, ReadContext& ctx) const override;
};

}  // namespace engine
