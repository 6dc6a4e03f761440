#pragma once
// MaterialFile: a material on disk is a small JSON file:
//   {"color": [1, 0.6, 0.2], "texture": "fur.png", "transparent": false}
// "color" defaults to white, "texture" (a PNG next to the JSON file) to none.

#include "engine/core/Reflect.h"
#include "engine/data/Material.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

// The texture path named by a material's JSON, relative to that JSON file.
std::optional<std::string> materialTexturePath(const Json& json);

// The material called key, or throws DataError naming the bad entry.
std::shared_ptr<const Material> materialFromJson(std::string key, const Json& json, std::shared_ptr<const Image> texture);

}  // namespace engine
