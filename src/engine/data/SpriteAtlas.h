#pragma once
// SpriteAtlas: one decoded picture and the named rectangles cut from it.
//
// On disk an atlas is a JSON file that names its picture (a PNG, relative to
// the JSON file) and its sprites:
//   {"image": "menu.png", "sprites": {"accept": [0, 0, 64, 64], "lock": [64, 0, 32, 48]}}
// Rectangles are [x, y, width, height] in pixels from the picture's top-left
// corner and must lie inside it.

#include "engine/data/Sprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SpriteAtlas {
public:
    // Builds an atlas from its parsed JSON and decoded picture; throws
    // DataError naming the bad sprite or value.
    static std::shared_ptr<const SpriteAtlas> fromJson(std::string key, const Json& json,
                                                       std::shared_ptr<const Image> image);

    const std::string& key() const { return key_; }
    const std::shared_ptr<const Image>& image() const { return image_; }
    // The sprite called name, or null when the atlas has none.
    std::shared_ptr<const Sprite> find(std::string_view name) const;
    const std::vector<std::shared_ptr<const Sprite>>& sprites() const { return sprites_; }

private:
    std::string key_;
    std::shared_ptr<const Image> image_;
    std::vector<std::shared_ptr<const Sprite>> sprites_;  // in file order
};

// An atlas field: {"asset": "atlas-key"}, loaded with the scene.
template <>
struct FieldTraits<std::shared_ptr<const SpriteAtlas>> : SimpleFieldType<std::shared_ptr<const SpriteAtlas>> {
    std::string name() const override { return "sprite atlas"; }
    Json write(const void* v) const override;
    void read(void* v, const Json& j, ReadContext& ctx) const override;
};

}  // namespace engine
