/*
 * Gathers world-space triangles for a bake into one flat vertex array, with a separate index list
 * for each role. Boxes, spheres and capsules are broken into triangles that all pass through
 * addSolidTriangle, which turns them outward. That matters because Recast takes the side a
 * triangle faces from its corner order and accepts only floors that face up.
 */
#include "engine/nav/NavMeshGeometry.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// Corners of a round solid: enough for a footprint within a few percent of
// the true one, few enough that baking a room of them stays cheap.
constexpr int kSegments = 12;
// Steps from equator to pole, 30 degrees each. With a ring at both equators a capsule has six
// rings, at -60, -30 and 0 degrees round a and 0, 30 and 60 round b.
constexpr int kLatitudeSteps = 3;

}  // namespace

int NavMeshGeometry::addVertex(vec3 v) {
    vertices_.push_back(v.x);
    vertices_.push_back(v.y);
    vertices_.push_back(v.z);
    return vertexCount() - 1;
}

// Keeps the corner order as given, so the caller decides which side faces up.
void NavMeshGeometry::addTriangle(Role role, vec3 a, vec3 b, vec3 c) {
    std::vector<int>& out = list(role);
    out.push_back(addVertex(a));
    out.push_back(addVertex(b));
    out.push_back(addVertex(c));
}

void NavMeshGeometry::addTriangles(Role role, const std::vector<vec3>& vertices, const std::vector<int>& indices) {
    // Indices count from the start of the caller's array: with 8 vertices already stored, index 2
    // becomes 10.
    const int base = vertexCount();
    for (vec3 v : vertices) addVertex(v);
    std::vector<int>& out = list(role);
    const int n = int(vertices.size());
    // One or two indices left over at the end are ignored.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // A triangle with a bad index is skipped, but its vertices stay and still count towards
        // the bounds.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        out.push_back(base + a);
        out.push_back(base + b);
        out.push_back(base + c);
    }
}

// Works for convex solids, where a point inside lies behind each face: if the normal points
// towards it, two corners are swapped.
void NavMeshGeometry::addSolidTriangle(Role role, vec3 inside, vec3 a, vec3 b, vec3 c) {
    const vec3 n = glm::cross(b - a, c - a);
    // Slivers have no dependable normal. The limit is on the squared cross product, so it drops
    // areas below about half a millionth of a square metre.
    if (glm::dot(n, n) < 1e-12f) return;
    if (glm::dot(n, (a + b + c) / 3.0f - inside) >= 0) addTriangle(role, a, b, c);
    else addTriangle(role, a, c, b);
}

// The matrix maps the cube from -1 to 1 onto the box, so its columns are half extents. Mirroring
// matrices work too, as the facing is found afterwards.
void NavMeshGeometry::addBox(Role role, const glm::mat4& boxToWorld) {
    std::array<vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the index choose the side on x, y and z: corner 5 is (1, -1, 1).
        const vec4 local((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f, 1.f);
        corners[i] = vec3(boxToWorld * local);
    }
    const vec3 inside = vec3(boxToWorld * vec4(0, 0, 0, 1));
    // Each face as four corner indices around it.
    static constexpr int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                        {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : faces) {
        addSolidTriangle(role, inside, corners[f[0]], corners[f[1]], corners[f[2]]);
        addSolidTriangle(role, inside, corners[f[0]], corners[f[2]], corners[f[3]]);
    }
}

void NavMeshGeometry::addBox(Role role, vec3 center, vec3 halfExtents, quat rotation) {
    glm::mat4 m = glm::mat4_cast(rotation);
    m[0] *= halfExtents.x;
    m[1] *= halfExtents.y;
    m[2] *= halfExtents.z;
    m[3] = vec4(center, 1);
    addBox(role, m);
}

void NavMeshGeometry::addSphere(Role role, vec3 center, float radius) { addCapsule(role, center, center, radius); }

void NavMeshGeometry::addCapsule(Role role, vec3 a, vec3 b, float radius) {
    // Written this way round, the test rejects a NaN radius as well.
    if (!(radius > 0)) return;
    vec3 axis = b - a;
    const float length = glm::length(axis);
    // A sphere arrives with a equal to b and has no axis of its own, so any direction will do.
    axis = length > 1e-6f ? axis / length : kUp;
    // The helper must not be nearly parallel to the axis, or the cross product would be too short
    // to normalise.
    const vec3 helper = std::abs(axis.y) < 0.9f ? kUp : kRight;
    const vec3 u = glm::normalize(glm::cross(axis, helper));
    const vec3 w = glm::cross(axis, u);
    const vec3 inside = (a + b) * 0.5f;

    // Rings from a's pole to b's pole; the equator appears twice, once round
    // a and once round b, and the band between them is the cylinder.
    std::vector<std::array<vec3, kSegments>> rings;
    auto ring = [&](vec3 centre, float latitude) {
        std::array<vec3, kSegments> r;
        for (int s = 0; s < kSegments; ++s) {
            const float t = glm::two_pi<float>() * float(s) / kSegments;
            r[s] = centre + axis * (radius * std::sin(latitude)) +
                   (u * std::cos(t) + w * std::sin(t)) * (radius * std::cos(latitude));
        }
        rings.push_back(r);
    };
    const float step = glm::half_pi<float>() / kLatitudeSteps;
    for (int i = kLatitudeSteps - 1; i >= 0; --i) ring(a, -step * float(i));
    for (int i = 0; i < kLatitudeSteps; ++i) ring(b, step * float(i));

    const vec3 poleA = a - axis * radius;
    const vec3 poleB = b + axis * radius;
    for (int s = 0; s < kSegments; ++s) {
        // Wraps round, so the last segment joins the first.
        const int n = (s + 1) % kSegments;
        addSolidTriangle(role, inside, poleA, rings.front()[s], rings.front()[n]);
        addSolidTriangle(role, inside, poleB, rings.back()[s], rings.back()[n]);
        // For a sphere the two equator rings coincide, and the triangles of the band between them
        // are dropped for having no area.
        for (size_t r = 0; r + 1 < rings.size(); ++r) {
            addSolidTriangle(role, inside, rings[r][s], rings[r][n], rings[r + 1][n]);
            addSolidTriangle(role, inside, rings[r][s], rings[r + 1][n], rings[r + 1][s]);
        }
    }
}

// The index lists refer to the vertices, so the three are emptied together.
void NavMeshGeometry::clear() {
    vertices_.clear();
    walkable_.clear();
    obstacles_.clear();
}

// An empty geometry gives zero here and in boundsMax, a box without size.
vec3 NavMeshGeometry::boundsMin() const {
    if (vertices_.empty()) return vec3(0);
    vec3 m(vertices_[0], vertices_[1], vertices_[2]);
    for (size_t i = 0; i < vertices_.size(); i += 3)
        m = glm::min(m, vec3(vertices_[i], vertices_[i + 1], vertices_[i + 2]));
    return m;
}

vec3 NavMeshGeometry::boundsMax() const {
    if (vertices_.empty()) return vec3(0);
    vec3 m(vertices_[0], vertices_[1], vertices_[2]);
    for (size_t i = 0; i < vertices_.size(); i += 3)
        m = glm::max(m, vec3(vertices_[i], vertices_[i + 1], vertices_[i + 2]));
    return m;
}

}  // namespace engine
