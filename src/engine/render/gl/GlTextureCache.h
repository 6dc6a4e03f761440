#pragma once
// GlTextureCache: the GPU copies of pictures (material textures, UI
// sprites and atlases), uploaded the first time they are drawn, mipmapped,
// and freed by prune() once nobody holds the picture any more.

#include "engine/data/Material.h"
#include "engine/render/gl/GlApi.h"

#include <memory>
#include <unordered_map>

namespace engine {

class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The texture of image, uploaded now if new; 0 for an empty image.
    GLuint get(const std::shared_ptr<const Image>& image);
    // A 1 x 1 white texture, for drawing without a picture.
    GLuint white();
    void prune();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Image> image;
        GLuint texture = 0;
    };
    std::unordered_map<const Image*, Entry> entries_;
    GLuint white_ = 0;
};

}  // namespace engine
