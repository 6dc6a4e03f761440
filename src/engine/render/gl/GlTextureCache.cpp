/*
 * Keeps one GL texture per Image address: get() uploads on first use, or again when the address
 * has passed to a new Image, and prune() drops the entries whose Image has died.
 */
#include "engine/render/gl/GlTextureCache.h"

namespace engine {

GlTextureCache::~GlTextureCache() {
    for (auto& [image, e] : entries_) glDeleteTextures(1, &e.texture);
    if (white_) glDeleteTextures(1, &white_);
}

GLuint GlTextureCache::get(const std::shared_ptr<const Image>& image) {
    // Tested before entries_ is touched, so a refused picture leaves no entry behind. A 64 x 64
    // picture needs 64 * 64 * 4 = 16384 bytes.
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->pixels.size() < size_t(image->width) * size_t(image->height) * 4)
        return 0;
    Entry& e = entries_[image.get()];
    // The key is a bare address, which a new Image may get once the old one is freed. The expired
    // weak pointer gives that away, and the old texture name is then filled with the new pixels.
    if (e.texture && !e.image.expired()) return e.texture;
    if (!e.texture) glGenTextures(1, &e.texture);
    e.image = image;
    glBindTexture(GL_TEXTURE_2D, e.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows from the top go in as they are, so v = 0 is the picture's top row.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return e.texture;
}

GLuint GlTextureCache::white() {
    if (!white_) {
        const unsigned char pixel[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        // GL's default minification filter needs mipmaps; with level 0 alone the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

void GlTextureCache::prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.image.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
