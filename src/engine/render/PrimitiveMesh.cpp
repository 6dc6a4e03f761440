#include "engine/render/PrimitiveMesh.h"

#include "engine/core/Reflect.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Collects vertices and triangles; triangles are turned to face along
// their corners' normals at the end, so builders need not mind the order.
struct Builder {
    std::vector<vec3> positions;
    std::vector<vec3> normals;
    std::vector<vec2> uvs;
    std::vector<uint32_t> indices;

    uint32_t vertex(vec3 p, vec3 n, vec2 uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return uint32_t(positions.size() - 1);
    }
    void triangle(uint32_t a, uint32_t b, uint32_t c) {
        const vec3 facing = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        const vec3 wanted = normals[a] + normals[b] + normals[c];
        if (glm::dot(facing, wanted) < 0) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // a b
    // d c  (a quad given corner by corner round its edge)
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    std::shared_ptr<const Mesh> finish() {
        auto mesh = std::make_shared<Mesh>();
        mesh->set(std::move(positions), std::move(indices), std::move(normals), std::move(uvs));
        return mesh;
    }
};

std::shared_ptr<const Mesh> box() {
    Builder b;
    const std::array<vec3, 6> normals = {vec3(1, 0, 0), vec3(-1, 0, 0), vec3(0, 1, 0),
                                         vec3(0, -1, 0), vec3(0, 0, 1),  vec3(0, 0, -1)};
    for (vec3 n : normals) {
        // Two axes across the face.
        const vec3 u = std::abs(n.y) > 0.5f ? vec3(1, 0, 0) : glm::normalize(glm::cross(kUp, n));
        const vec3 v = glm::cross(n, u);
        const vec3 c = n * 0.5f;
        const uint32_t i0 = b.vertex(c - u * 0.5f + v * 0.5f, n, {0, 0});
        const uint32_t i1 = b.vertex(c + u * 0.5f + v * 0.5f, n, {1, 0});
        const uint32_t i2 = b.vertex(c + u * 0.5f - v * 0.5f, n, {1, 1});
        const uint32_t i3 = b.vertex(c - u * 0.5f - v * 0.5f, n, {0, 1});
        b.quad(i0, i1, i2, i3);
    }
    return b.finish();
}

// A sphere of radius 0.5 whose upper half is raised by lift and lower half
// lowered by it: lift 0 is the sphere, lift 0.5 the capsule.
std::shared_ptr<const Mesh> roundedShape(float lift, int segments, int rings) {
    Builder b;
    // Rings from the top pole to the bottom; the equator is doubled when
    // lifted so the straight middle part gets its own band.
    std::vector<std::pair<float, float>> ringAngles;  // polar angle, vertical offset
    for (int r = 0; r <= rings; ++r) {
        const float theta = kPi * float(r) / float(rings);
        const bool upper = r * 2 <= rings;
        ringAngles.push_back({theta, upper ? lift : -lift});
        if (lift > 0 && r * 2 == rings) ringAngles.push_back({theta, -lift});
    }
    const int ringCount = int(ringAngles.size());
    const float height = 1 + 2 * lift;
    for (int r = 0; r < ringCount; ++r) {
        const auto [theta, offset] = ringAngles[size_t(r)];
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2 * kPi * float(s) / float(segments);
            const vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            const vec3 p = n * 0.5f + vec3(0, offset, 0);
            b.vertex(p, n, {float(s) / float(segments), (height * 0.5f - p.y) / height});
        }
    }
    const int stride = segments + 1;
    for (int r = 0; r + 1 < ringCount; ++r)
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = uint32_t(r * stride + s), c = uint32_t((r + 1) * stride + s);
            // The pole rows are points: one triangle each.
            if (r == 0) b.triangle(a, c + 1, c);
            else if (r + 2 == ringCount) b.triangle(a, a + 1, c);
            else b.quad(a, a + 1, c + 1, c);
        }
    return b.finish();
}

// A ring of side vertices from bottomY to topY, radius bottomR and topR,
// with flat caps where a radius is not zero.
std::shared_ptr<const Mesh> lathe(float bottomY, float topY, float bottomR, float topR, int segments) {
    Builder b;
    const float h = topY - bottomY;
    const float slope = (bottomR - topR) / h;  // how far the side leans outwards per unit of height
    for (int s = 0; s <= segments; ++s) {
        const float phi = 2 * kPi * float(s) / float(segments);
        // A tip is one point per segment; its normal is the segment's middle.
        const float phiTip = 2 * kPi * (float(s) + 0.5f) / float(segments);
        const vec3 dir(std::cos(phi), 0, std::sin(phi));
        const vec3 dirTip(std::cos(phiTip), 0, std::sin(phiTip));
        const vec3 nBottom = glm::normalize(dir + vec3(0, slope, 0));
        const vec3 nTop = topR > 0 ? nBottom : glm::normalize(dirTip + vec3(0, slope, 0));
        const float u = float(s) / float(segments);
        b.vertex(vec3(0, bottomY, 0) + dir * bottomR, nBottom, {u, 1});
        b.vertex(vec3(0, topY, 0) + (topR > 0 ? dir : dirTip) * topR, nTop, {u, 0});
    }
    for (int s = 0; s < segments; ++s) {
        const uint32_t i = uint32_t(s * 2);
        if (topR > 0) b.quad(i, i + 2, i + 3, i + 1);
        else b.triangle(i, i + 2, i + 1);
    }
    auto cap = [&](float y, float r, vec3 n) {
        const uint32_t centre = b.vertex({0, y, 0}, n, {0.5f, 0.5f});
        const uint32_t first = uint32_t(b.positions.size());
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2 * kPi * float(s) / float(segments);
            const vec3 dir(std::cos(phi), 0, std::sin(phi));
            b.vertex(vec3(0, y, 0) + dir * r, n, {0.5f + dir.x * 0.5f, 0.5f - dir.z * 0.5f});
        }
        for (int s = 0; s < segments; ++s) b.triangle(centre, first + uint32_t(s), first + uint32_t(s) + 1);
    };
    if (bottomR > 0) cap(bottomY, bottomR, vec3(0, -1, 0));
    if (topR > 0) cap(topY, topR, vec3(0, 1, 0));
    return b.finish();
}

std::shared_ptr<const Mesh> plane() {
    Builder b;
    constexpr int cells = 10;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            b.vertex({float(x) - 5, 0, float(z) - 5}, kUp, {float(x) / cells, 1 - float(z) / cells});
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            const uint32_t a = uint32_t(z * (cells + 1) + x), c = a + cells + 1;
            b.quad(a, a + 1, c + 1, c);
        }
    return b.finish();
}

std::shared_ptr<const Mesh> quad() {
    Builder b;
    const vec3 n(0, 0, -1);
    const uint32_t i0 = b.vertex({-0.5f, 0.5f, 0}, n, {0, 0});
    const uint32_t i1 = b.vertex({0.5f, 0.5f, 0}, n, {1, 0});
    const uint32_t i2 = b.vertex({0.5f, -0.5f, 0}, n, {1, 1});
    const uint32_t i3 = b.vertex({-0.5f, -0.5f, 0}, n, {0, 1});
    b.quad(i0, i1, i2, i3);
    return b.finish();
}

}  // namespace

std::shared_ptr<const Mesh> primitiveMesh(MeshShape shape) {
    static const std::array<std::shared_ptr<const Mesh>, 7> meshes = {
        box(),
        roundedShape(0, 24, 12),
        roundedShape(0.5f, 24, 12),
        lathe(-1, 1, 0.5f, 0.5f, 32),
        plane(),
        lathe(-0.5f, 0.5f, 0.5f, 0, 32),
        quad(),
    };
    const size_t i = size_t(shape);
    return i < meshes.size() ? meshes[i] : nullptr;
}

std::shared_ptr<const Mesh> coarseMesh(MeshShape shape) {
    static const std::array<std::shared_ptr<const Mesh>, 7> meshes = {
        primitiveMesh(MeshShape::Box),
        roundedShape(0, 12, 6),
        roundedShape(0.5f, 12, 6),
        lathe(-1, 1, 0.5f, 0.5f, 16),
        primitiveMesh(MeshShape::Plane),
        lathe(-0.5f, 0.5f, 0.5f, 0, 16),
        primitiveMesh(MeshShape::Quad),
    };
    const size_t i = size_t(shape);
    return i < meshes.size() ? meshes[i] : nullptr;
}

}  // namespace engine
