#pragma once
// Material: a colour and an optional texture, as the asset catalogue loads it.

#include "engine/core/Color.h"
#include "engine/data/AssetField.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Pixels of a decoded picture, RGBA8, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

struct Material {
    std::string name;                      // catalogue key
    Color color;
    std::shared_ptr<const Image> texture;  // null: colour only
    bool transparent = false;              // drawn after opaque objects, blended
};

// A material field: {"asset": "key"}, loaded with the file.
template <>
struct FieldTraits<std::shared_ptr<const Material>> : AssetFieldTraits<Material> {
    FieldTraits() : AssetFieldTraits("material") {}
};

}  // namespace engine
