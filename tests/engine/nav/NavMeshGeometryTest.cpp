// The solids navigation geometry is made of are closed and face outward.

#include "engine/nav/NavMeshGeometry.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

using Role = NavMeshGeometry::Role;

// Builds solids through the add calls of NavMeshGeometry and tests the resulting triangles in two
// ways: each normal has to point away from a given inner point, and the tetrahedra from that point
// have to add up to the expected volume. A flipped triangle fails the first check, a missing one
// lowers the sum of the second. corner() reads a flat float array with three floats per vertex, so
// index 2 means floats 6 to 8.
vec3 corner(const NavMeshGeometry& g, int i) {
    return vec3(g.vertices()[size_t(i) * 3], g.vertices()[size_t(i) * 3 + 1], g.vertices()[size_t(i) * 3 + 2]);
}

// Every triangle faces away from inside, and the surface is closed: the
// signed volume it encloses equals the expected volume.
void expectClosedOutward(const NavMeshGeometry& g, vec3 inside, float volume, float tolerance, const char* what) {
    const std::vector<int>& tris = g.obstacleTriangles();
    ASSERT_FALSE(tris.empty()) << what;
    float enclosed = 0;
    for (size_t i = 0; i < tris.size(); i += 3) {
        const vec3 a = corner(g, tris[i]), b = corner(g, tris[i + 1]), c = corner(g, tris[i + 2]);
        const vec3 n = glm::cross(b - a, c - a);
        // Valid for convex solids with the inner point inside them, which holds for each case
        // below.
        EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f - inside), 0) << what << " triangle " << i / 3;
        // Signed volume of the tetrahedron from the inner point to this triangle. The first box
        // gives 2/3 for each of its 12 triangles, 8 together.
        enclosed += glm::dot(a - inside, glm::cross(b - inside, c - inside)) / 6.0f;
    }
    EXPECT_NEAR(enclosed, volume, tolerance) << what;
}

TEST(NavMeshGeometry, SolidsAreClosedAndFaceOutward) {
    const quat turned = angleAxis(30, glm::normalize(vec3(1, 2, 0)));
    struct Case {
        const char* what;
        std::function<void(NavMeshGeometry&)> add;
        vec3 inside;
        float volume, tolerance;
    };
    const float pi = glm::pi<float>();
    // Box sizes are half extents: (1, 2, 0.5) spans 2 by 4 by 1. The mirroring matrix has a
    // negative determinant, which reverses the winding unless addBox turns it back.
    const Case cases[] = {
        {"box", [](auto& g) { g.addBox(Role::Obstacle, vec3(1, 2, 3), vec3(1, 2, 0.5f)); }, vec3(1, 2, 3), 8, 1e-4f},
        {"turned box", [&](auto& g) { g.addBox(Role::Obstacle, vec3(0), vec3(1, 1, 3), turned); }, vec3(0), 24, 1e-3f},
        {"mirrored box",
         [](auto& g) { g.addBox(Role::Obstacle, glm::scale(glm::mat4(1), vec3(-1, 1, 1))); }, vec3(0), 8, 1e-4f},
        // Facets inside the round surface hold a little less than it.
        {"sphere", [](auto& g) { g.addSphere(Role::Obstacle, vec3(0, 1, 0), 1); }, vec3(0, 1, 0),
         4.0f / 3 * pi * 0.88f, 0.3f},
        {"capsule", [](auto& g) { g.addCapsule(Role::Obstacle, vec3(0), vec3(0, 0, 2), 0.5f); }, vec3(0, 0, 1),
         (pi * 0.25f * 2 + 4.0f / 3 * pi * 0.125f) * 0.92f, 0.15f},
    };
    for (const Case& c : cases) {
        // A fresh geometry per case, or the previous solid would count towards this volume.
        NavMeshGeometry g;
        c.add(g);
        expectClosedOutward(g, c.inside, c.volume, c.tolerance, c.what);
    }
}

TEST(NavMeshGeometry, TrianglesNamingMissingCornersAreSkipped) {
    NavMeshGeometry g;
    // Of the triples, (0, 2, 1) is good, (0, 1, 3) names a fourth corner, (-1, 0, 1) a negative
    // one, and the last 2 fills no triple.
    g.addTriangles(Role::Walkable, {vec3(0), vec3(1, 0, 0), vec3(0, 0, 1)}, {0, 2, 1, 0, 1, 3, -1, 0, 1, 2});
    EXPECT_EQ(g.walkableTriangles().size(), 3u);
    EXPECT_EQ(g.triangleCount(), 1);
    EXPECT_EQ(g.boundsMax(), vec3(1, 0, 1));
}

}  // namespace
