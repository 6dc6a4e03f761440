/*
 * Keeps a vertex array with its vertex and index buffers for each mesh, looked up by the mesh's
 * address. A lookup compares the stored version with the mesh's own and, when they differ,
 * interleaves the mesh's arrays into a shared staging vector and sends them to the GPU. Entries
 * hold their mesh weakly, so the cache does not keep it alive, and pruning frees the expired ones.
 * Lookups, pruning and destruction make GL calls, so the context must be current for them.
 */
#include "engine/render/gl/GlMeshCache.h"

#include <algorithm>

namespace engine {

namespace {
// Position 3, normal 3, uv 2, colour 4.
constexpr int kFloatsPerVertex = 12;

void release(GlMeshCache::Entry& e) {
    if (e.vao) glDeleteVertexArrays(1, &e.vao);
    if (e.vbo) glDeleteBuffers(1, &e.vbo);
    if (e.ebo) glDeleteBuffers(1, &e.ebo);
    e.vao = e.vbo = e.ebo = 0;
}
}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, e] : entries_) release(e);
}

// mesh must not be null. The returned reference survives later lookups, since an unordered_map
// does not move its elements, but not a prune() that erases the entry.
const GlMeshCache::Entry& GlMeshCache::get(const std::shared_ptr<const Mesh>& mesh, uint64_t frame) {
    Entry& e = entries_[mesh.get()];
    // An expired entry at this address belonged to a mesh that is gone.
    if (e.mesh.expired()) {
        e.mesh = mesh;
        // Any number other than the mesh's own version forces the upload below. The old buffers
        // and their capacities are kept for the new mesh.
        e.version = mesh->version() + 1;
    }
    if (e.version != mesh->version()) upload(e, *mesh);
    e.lastUsed = frame;
    return e;
}

void GlMeshCache::upload(Entry& e, const Mesh& mesh) {
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ebo);
        glBindVertexArray(e.vao);
        glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ebo);
        // A vertex takes 48 bytes; the four attributes start at bytes 0, 12, 24 and 32.
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        const int sizes[] = {3, 3, 2, 4};
        size_t offset = 0;
        for (GLuint i = 0; i < 4; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
            offset += size_t(sizes[i]) * sizeof(float);
        }
    }
    const size_t n = mesh.vertexCount();
    staging_.resize(n * kFloatsPerVertex);
    float* out = staging_.data();
    for (size_t i = 0; i < n; ++i) {
        const vec3 p = mesh.positions()[i], nrm = mesh.normals()[i];
        const vec2 uv = mesh.uvs()[i];
        const Color c = mesh.colors()[i];
        const float v[kFloatsPerVertex] = {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
        std::copy(v, v + kFloatsPerVertex, out);
        out += kFloatsPerVertex;
    }
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    // Growing buffers reallocate; same-size or smaller updates write in place.
    if (n > e.vertexCapacity) {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(staging_.size() * sizeof(float)), staging_.data(), GL_DYNAMIC_DRAW);
        e.vertexCapacity = n;
    } else if (n > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(staging_.size() * sizeof(float)), staging_.data());
    }
    // The index buffer needs no bind of its own: the vertex array bound above remembers it.
    const auto& idx = mesh.indices();
    if (idx.size() > e.indexCapacity) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(), GL_DYNAMIC_DRAW);
        e.indexCapacity = idx.size();
    } else if (!idx.empty()) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data());
    }
    glBindVertexArray(0);
    e.indexCount = GLsizei(idx.size());
    e.version = mesh.version();
}

void GlMeshCache::prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
