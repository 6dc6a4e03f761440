#pragma once
// ImageFile: decodes a PNG (or any picture stb_image reads) into RGBA8 rows
// from the top.

#include "engine/data/Material.h"

#include <memory>
#include <string_view>

namespace engine {

// Pictures larger than this on either side are refused: 4096 x 4096 RGBA is
// already 64 MB decoded, and the largest the game ships is far smaller.
inline constexpr int kMaxImageSide = 4096;

// The decoded picture, or throws DataError naming fileName.
std::shared_ptr<const Image> decodeImage(std::string_view bytes, std::string_view fileName);

}  // namespace engine
