#pragma once
// GlMeshCache: the GPU copies of meshes. A mesh is uploaded the first time
// it is drawn and again whenever its version changes (a vision cone every
// frame); copies of meshes nobody holds any more are freed by prune().

#include "engine/render/Mesh.h"
#include "engine/render/gl/GlApi.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class GlMeshCache {
public:
    // A mesh ready to draw.
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        uint64_t version = 0;
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
        size_t vertexCapacity = 0;  // vertices the buffer holds room for
        size_t indexCapacity = 0;
        uint64_t lastUsed = 0;      // frame it was last drawn in
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The GPU copy of mesh, uploaded now if new or changed.
    const Entry& get(const std::shared_ptr<const Mesh>& mesh, uint64_t frame);
    // Frees the copies of meshes that no longer exist.
    void prune();
    size_t size() const { return entries_.size(); }

private:
    void upload(Entry& e, const Mesh& mesh);

    std::unordered_map<const Mesh*, Entry> entries_;
    std::vector<float> staging_;  // interleaved vertices, reused between uploads
};

}  // namespace engine
