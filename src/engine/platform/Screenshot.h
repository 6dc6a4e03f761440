#pragma once
// Screenshot: the picture of the window's last frame as a PNG file.

#include "engine/data/Material.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {

class Log;

class Screenshot {
public:
    // The default frame buffer's back buffer (the frame just drawn, before
    // it is shown), size pixels, rows from the top.
    static Image capture(glm::ivec2 size);
    // Writes image as PNG; an error naming the file when it cannot.
    static bool writePng(const Image& image, const std::string& path, Log& log);
};

}  // namespace engine
