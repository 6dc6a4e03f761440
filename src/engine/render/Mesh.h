#pragma once
// Mesh: triangles to draw, with per-vertex normals, texture coordinates and
// colours. Primitive shapes are built once and shared; game code builds its
// own (the watchers' vision-cone fans) and may rewrite them every frame.
//
// Winding: a triangle's front is the side from which its corners a, b, c
// run clockwise, so cross(b - a, c - a) points towards the viewer (Y up,
// Z forward, X right). Back faces are not drawn unless doubleSided is set.
// Every change bumps version(), which tells the renderer to upload again.

#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

class Mesh {
public:
    // Replaces every vertex attribute and index at once. Normals, uvs and
    // colours may be empty (computed normals, zero uvs, white); if given
    // they must have one entry per position, and every index must name a
    // position. Returns false (and keeps the old mesh) when they do not.
    bool set(std::vector<vec3> positions, std::vector<uint32_t> indices, std::vector<vec3> normals = {},
             std::vector<vec2> uvs = {}, std::vector<Color> colors = {});
    // Empties the mesh (keeps its storage).
    void clear();

    // Building in place, then commit() once: the fan of a vision cone is
    // rewritten this way every frame without allocating.
    std::vector<vec3>& editPositions() { return positions_; }
    std::vector<vec3>& editNormals() { return normals_; }
    std::vector<vec2>& editUvs() { return uvs_; }
    std::vector<Color>& editColors() { return colors_; }
    std::vector<uint32_t>& editIndices() { return indices_; }
    // Checks the indices, recomputes normals and fills uvs and colours whose
    // count no longer matches the positions, and bumps the version. With an
    // index out of range (or a count not a multiple of 3) the mesh is
    // emptied and false returned.
    bool commit();

    // Smooth normals from the triangles, area-weighted.
    void recalculateNormals();

    const std::vector<vec3>& positions() const { return positions_; }
    const std::vector<vec3>& normals() const { return normals_; }
    const std::vector<vec2>& uvs() const { return uvs_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    size_t vertexCount() const { return positions_.size(); }
    size_t triangleCount() const { return indices_.size() / 3; }
    bool empty() const { return indices_.empty(); }

    // Local-space bounds of the positions (both zero when empty).
    vec3 boundsMin() const { return boundsMin_; }
    vec3 boundsMax() const { return boundsMax_; }
    // Grows by one on every change.
    uint64_t version() const { return version_; }

    // Draw both faces of every triangle (flat shapes seen from either side).
    bool doubleSided = false;

private:
    bool valid() const;
    bool indicesValid() const;
    void fillMissing();
    void updateBounds();

    std::vector<vec3> positions_;
    std::vector<vec3> normals_;
    std::vector<vec2> uvs_;
    std::vector<Color> colors_;
    std::vector<uint32_t> indices_;
    vec3 boundsMin_{0};
    vec3 boundsMax_{0};
    uint64_t version_ = 0;
};

}  // namespace engine
