/*
 * Turns the bytes of a picture file into an Image by way of stb_image. The header is read first,
 * so a picture with too long a side is refused before memory for its pixels is taken. Failures
 * leave as DataError with the file name in front.
 */
#include "engine/data/ImageFile.h"

#include "engine/data/DataError.h"

#include <stb_image.h>

#include <climits>
#include <cstring>
#include <string>

namespace engine {

std::shared_ptr<const Image> decodeImage(std::string_view bytes, std::string_view fileName) {
    const std::string file(fileName);
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > size_t(INT_MAX)) throw DataError(file + ": picture file too big");
    auto data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = int(bytes.size());
    int w = 0, h = 0, comp = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &comp))
        throw DataError(file + ": not a picture that can be read (" + std::string(stbi_failure_reason()) + ")");
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide)
        throw DataError(file + ": picture of " + std::to_string(w) + "x" + std::to_string(h) +
                        " pixels; at most " + std::to_string(kMaxImageSide) + " on a side");
    // The final 4 asks for four channels whatever comp reports, which is why the copy below takes
    // w * h * 4 bytes.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &comp, 4);
    if (!pixels) throw DataError(file + ": picture cannot be decoded (" + std::string(stbi_failure_reason()) + ")");
    auto image = std::make_shared<Image>();
    image->width = w;
    image->height = h;
    image->pixels.assign(pixels, pixels + size_t(w) * size_t(h) * 4);
    stbi_image_free(pixels);
    return image;
}

}  // namespace engine
