#include "engine/platform/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/data/FileWrite.h"
#include "engine/render/gl/GlApi.h"

#include <stb_image_write.h>

#include <cstring>
#include <string>

namespace engine {

Image Screenshot::capture(glm::ivec2 size) {
    Image image;
    if (size.x <= 0 || size.y <= 0) return image;
    image.width = size.x;
    image.height = size.y;
    const size_t row = size_t(size.x) * 4;
    std::vector<uint8_t> bottomUp(row * size_t(size.y));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // OpenGL reads rows from the bottom; pictures keep them from the top.
    image.pixels.resize(bottomUp.size());
    for (int y = 0; y < size.y; ++y)
        std::memcpy(&image.pixels[size_t(y) * row], &bottomUp[size_t(size.y - 1 - y) * row], row);
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

bool Screenshot::writePng(const Image& image, const std::string& path, Log& log) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < size_t(image.width) * size_t(image.height) * 4) {
        log.error("Screenshot {}: there is no picture to write", path);
        return false;
    }
    // Encoded in memory and written with every write checked: stb's own file
    // writer ignores a failing write (a full disk, /dev/full) and reports success.
    std::string png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size)); },
        &png, image.width, image.height, 4, image.pixels.data(), image.width * 4);
    if (png.empty()) {
        log.error("Screenshot {}: the picture cannot be encoded as PNG", path);
        return false;
    }
    std::string why;
    if (!writeFileInPlace(path, png, why)) {
        log.error("Screenshot {}: cannot write the PNG file ({})", path, why);
        return false;
    }
    return true;
}

}  // namespace engine
