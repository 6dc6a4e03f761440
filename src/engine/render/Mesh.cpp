/*
 * Holds triangle data and keeps its attribute arrays, bounds and version in step. Data arrives
 * whole through set() or is edited in place and finished with commit(); both check the indices
 * before computing anything from them, then fill gaps, update the bounds and raise the version.
 * They differ on bad data: set() restores the old mesh, commit() empties it.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

bool Mesh::set(std::vector<vec3> positions, std::vector<uint32_t> indices, std::vector<vec3> normals,
               std::vector<vec2> uvs, std::vector<Color> colors) {
    std::swap(positions_, positions);
    std::swap(indices_, indices);
    std::swap(normals_, normals);
    std::swap(uvs_, uvs);
    std::swap(colors_, colors);
    // valid() looks at the members, so the new arrays are swapped in first. Swapping back restores
    // the old mesh without a copy, its version unchanged.
    if (!valid()) {
        std::swap(positions_, positions);
        std::swap(indices_, indices);
        std::swap(normals_, normals);
        std::swap(uvs_, uvs);
        std::swap(colors_, colors);
        return false;
    }
    fillMissing();
    updateBounds();
    ++version_;
    return true;
}

void Mesh::clear() {
    positions_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    indices_.clear();
    updateBounds();
    ++version_;
}

bool Mesh::commit() {
    if (!indicesValid()) {
        clear();
        return false;
    }
    fillMissing();
    updateBounds();
    ++version_;
    return true;
}

bool Mesh::valid() const {
    const size_t n = positions_.size();
    if (!normals_.empty() && normals_.size() != n) return false;
    if (!uvs_.empty() && uvs_.size() != n) return false;
    if (!colors_.empty() && colors_.size() != n) return false;
    return indicesValid();
}

bool Mesh::indicesValid() const {
    const size_t n = positions_.size();
    if (indices_.size() % 3 != 0) return false;
    return std::all_of(indices_.begin(), indices_.end(), [n](uint32_t i) { return i < n; });
}

void Mesh::fillMissing() {
    const size_t n = positions_.size();
    // Only the count is compared: after moving vertices in place with the count unchanged, the old
    // normals stay unless the caller clears or recalculates them.
    if (normals_.size() != n) recalculateNormals();
    if (uvs_.size() != n) uvs_.assign(n, vec2(0));
    if (colors_.size() != n) colors_.assign(n, Color::white());
}

// Indices must already be in range, as they are not checked here.
void Mesh::recalculateNormals() {
    normals_.assign(positions_.size(), vec3(0));
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        // Unnormalised: its length is twice the triangle's area, which weights it.
        const vec3 n = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
        normals_[a] += n;
        normals_[b] += n;
        normals_[c] += n;
    }
    for (vec3& n : normals_) {
        const float len = glm::length(n);
        // A vertex in no triangle, or only in triangles without area, has a sum of zero and gets
        // kUp instead of a division by zero.
        n = len > 1e-12f ? n / len : kUp;
    }
}

void Mesh::updateBounds() {
    if (positions_.empty()) {
        boundsMin_ = boundsMax_ = vec3(0);
        return;
    }
    boundsMin_ = boundsMax_ = positions_.front();
    for (const vec3& p : positions_) {
        boundsMin_ = glm::min(boundsMin_, p);
        boundsMax_ = glm::max(boundsMax_, p);
    }
}

}  // namespace engine
