// Baking geometry into a navigation mesh: floors, obstacles, slopes,
// heights, and the errors of bad input.

#include "engine/nav/NavMeshBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

using Role = NavMeshGeometry::Role;

// A square floor slab of half size h whose top is at height y.
void addFloor(NavMeshGeometry& g, float h, float y = 0) { g.addBox(Role::Walkable, vec3(0, y - 0.5f, 0), vec3(h, 0.5f, h)); }

std::unique_ptr<NavMesh> bake(const NavMeshGeometry& g, const NavMeshBuildSettings& s = {}) {
    std::string error;
    std::unique_ptr<NavMesh> mesh = NavMeshBuilder::build(g, s, error);
    EXPECT_TRUE(mesh) << error;
    return mesh;
}

bool onMesh(const NavMesh& mesh, vec3 p) {
    std::optional<vec3> q = mesh.nearestPoint(p, vec3(0.05f, 1, 0.05f));
    return q && std::abs(q->x - p.x) < 1e-3f && std::abs(q->z - p.z) < 1e-3f;
}

TEST(NavMeshBuilder, FloorWithBoxGoesRoundIt) {
    NavMeshGeometry g;
    addFloor(g, 20);
    g.addBox(Role::Obstacle, vec3(0, 1, 0), vec3(2, 1, 2));
    auto mesh = bake(g);
    ASSERT_TRUE(mesh);
    EXPECT_GT(mesh->polygonCount(), 1);

    // Nothing under the box nor within the agent radius of it; free floor beyond.
    EXPECT_FALSE(onMesh(*mesh, vec3(0, 0, 0)));
    EXPECT_FALSE(onMesh(*mesh, vec3(2.3f, 0, 0)));
    EXPECT_TRUE(onMesh(*mesh, vec3(3, 0, 0)));
    EXPECT_TRUE(onMesh(*mesh, vec3(-15, 0, 15)));
    // The agent radius is kept clear of the floor's outer edge too.
    EXPECT_FALSE(onMesh(*mesh, vec3(19.8f, 0, 0)));

    std::vector<vec3> corners;
    ASSERT_EQ(mesh->findPath(vec3(-8, 0, 0), vec3(8, 0, 0), corners), NavMesh::PathStatus::Complete);
    ASSERT_GE(corners.size(), 3u);
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) {
        length += glm::distance(corners[i - 1], corners[i]);
        // Each leg passes beside the box, not through it: sample along it.
        for (float t = 0; t <= 1; t += 0.05f) {
            const vec3 p = glm::mix(corners[i - 1], corners[i], t);
            EXPECT_FALSE(std::abs(p.x) < 2.2f && std::abs(p.z) < 2.2f) << "leg " << i << " at t " << t;
        }
    }
    EXPECT_GT(length, 16.2f);
    EXPECT_LT(length, 19.0f);
}

TEST(NavMeshBuilder, LowObstacleStillBlocks) {
    // Lower than the agent can step, but an obstacle is never walked over.
    NavMeshGeometry g;
    addFloor(g, 10);
    g.addBox(Role::Obstacle, vec3(0, 0.1f, 0), vec3(1, 0.1f, 1));
    auto mesh = bake(g);
    ASSERT_TRUE(mesh);
    EXPECT_FALSE(onMesh(*mesh, vec3(0, 0.2f, 0)));
    EXPECT_TRUE(onMesh(*mesh, vec3(3, 0, 0)));

    // The same slab as walkable geometry is a step agents walk onto.
    NavMeshGeometry step;
    addFloor(step, 10);
    step.addBox(Role::Walkable, vec3(0, 0.1f, 0), vec3(1, 0.1f, 1));
    auto stepMesh = bake(step);
    ASSERT_TRUE(stepMesh);
    EXPECT_TRUE(onMesh(*stepMesh, vec3(0, 0.2f, 0)));
}

TEST(NavMeshBuilder, SurfaceHeightIsTrue) {
    // Floors at whole multiples of the cell height sit exactly there; others
    // at most one cell height above.
    const float heights[] = {0.0f, 1.0f, -2.0f, 0.37f, 5.25f};
    for (float y : heights) {
        NavMeshGeometry g;
        addFloor(g, 5, y);
        auto mesh = bake(g);
        ASSERT_TRUE(mesh);
        std::optional<vec3> p = mesh->nearestPoint(vec3(1, y + 0.5f, 1), vec3(1, 2, 1));
        ASSERT_TRUE(p) << "floor at " << y;
        const bool onGrid = std::abs(y * 10 - std::round(y * 10)) < 1e-4f;
        EXPECT_GE(p->y, y - 1e-3f) << "floor at " << y;
        EXPECT_LE(p->y, y + (onGrid ? 1e-2f : 0.1f + 1e-3f)) << "floor at " << y;
    }
}

TEST(NavMeshBuilder, SlopesBeyondTheLimitAreNotWalkable) {
    struct Case {
        float slope;     // degrees of the ramp
        float maxSlope;  // degrees allowed
        bool walkable;
    };
    const Case cases[] = {{20, 45, true}, {35, 45, true}, {50, 45, false}, {30, 25, false}};
    for (const Case& c : cases) {
        NavMeshGeometry g;
        // A lone 8 by 8 ramp rising along +x; corners wound to face up.
        const float t = std::tan(glm::radians(c.slope)) * 8;
        g.addTriangle(Role::Walkable, vec3(0, 0, 0), vec3(0, 0, 8), vec3(8, t, 8));
        g.addTriangle(Role::Walkable, vec3(0, 0, 0), vec3(8, t, 8), vec3(8, t, 0));
        NavMeshBuildSettings s;
        s.maxSlope = c.maxSlope;
        std::string error;
        std::unique_ptr<NavMesh> mesh = NavMeshBuilder::build(g, s, error);
        EXPECT_EQ(bool(mesh), c.walkable) << "slope " << c.slope << " limit " << c.maxSlope << ": " << error;
        if (!c.walkable) {
            EXPECT_NE(error.find("nothing walkable"), std::string::npos) << error;
        }
    }
}

TEST(NavMeshBuilder, DownFacingTrianglesAreNotFloor) {
    NavMeshGeometry g;
    g.addTriangle(Role::Walkable, vec3(-5, 0, -5), vec3(5, 0, -5), vec3(5, 0, 5));
    g.addTriangle(Role::Walkable, vec3(-5, 0, -5), vec3(5, 0, 5), vec3(-5, 0, 5));
    std::string error;
    EXPECT_FALSE(NavMeshBuilder::build(g, {}, error));
    EXPECT_NE(error.find("nothing walkable"), std::string::npos) << error;
}

TEST(NavMeshBuilder, LowCeilingLeavesNoRoom) {
    // A table top 1.2 m up over the floor: agents 2 m tall cannot pass under, 1 m agents can.
    NavMeshGeometry g;
    addFloor(g, 10);
    g.addBox(Role::Obstacle, vec3(0, 1.25f, 0), vec3(3, 0.05f, 3));
    NavMeshBuildSettings tall, small;
    small.agentHeight = 1.0f;
    auto tallMesh = bake(g, tall);
    auto smallMesh = bake(g, small);
    ASSERT_TRUE(tallMesh && smallMesh);
    EXPECT_FALSE(onMesh(*tallMesh, vec3(0, 0, 0)));
    EXPECT_TRUE(onMesh(*smallMesh, vec3(0, 0, 0)));
}

TEST(NavMeshBuilder, BadInputIsNamed) {
    struct Case {
        const char* field;
        NavMeshBuildSettings settings;
    };
    auto with = [](auto change) {
        NavMeshBuildSettings s;
        change(s);
        return s;
    };
    const Case cases[] = {
        {"agentRadius", with([](auto& s) { s.agentRadius = -1; })},
        {"agentHeight", with([](auto& s) { s.agentHeight = 0; })},
        {"maxSlope", with([](auto& s) { s.maxSlope = 90; })},
        {"maxClimb", with([](auto& s) { s.maxClimb = NAN; })},
        {"cellSize", with([](auto& s) { s.cellSize = 0; })},
        {"cellHeight", with([](auto& s) { s.cellHeight = -0.1f; })},
        {"minRegionArea", with([](auto& s) { s.minRegionArea = INFINITY; })},
    };
    NavMeshGeometry g;
    addFloor(g, 5);
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(NavMeshBuilder::build(g, c.settings, error));
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }

    std::string error;
    EXPECT_FALSE(NavMeshBuilder::build(NavMeshGeometry{}, {}, error));
    EXPECT_NE(error.find("no walkable geometry"), std::string::npos) << error;

    // Too fine a grid for the area is refused before anything is allocated.
    NavMeshGeometry huge;
    addFloor(huge, 5000);
    NavMeshBuildSettings fine;
    fine.cellSize = 0.05f;
    EXPECT_FALSE(NavMeshBuilder::build(huge, fine, error));
    EXPECT_NE(error.find("raise cellSize"), std::string::npos) << error;
}

TEST(NavMeshBuilder, PathToUnreachableGoalIsPartial) {
    // Two floors split by a wall: the path ends at the wall.
    NavMeshGeometry g;
    addFloor(g, 10);
    g.addBox(Role::Obstacle, vec3(0, 1, 0), vec3(0.25f, 1, 10));
    auto mesh = bake(g);
    ASSERT_TRUE(mesh);
    std::vector<vec3> corners;
    EXPECT_EQ(mesh->findPath(vec3(-5, 0, 0), vec3(5, 0, 0), corners), NavMesh::PathStatus::Partial);
    ASSERT_FALSE(corners.empty());
    EXPECT_LT(corners.back().x, 0);
    EXPECT_EQ(mesh->findPath(vec3(-5, 0, 0), vec3(50, 0, 0), corners), NavMesh::PathStatus::Invalid);
}

}  // namespace
