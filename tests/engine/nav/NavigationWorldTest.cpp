// Scenes bake their navigation mesh from their colliders when they load.

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestEngine.h"

#include <cmath>

using namespace engine;

namespace {

// Loads small scenes of box and sphere colliders and asks NavigationWorld which points lie on the
// mesh, whether agents arrive and what a failed bake leaves behind. The fixture registers physics
// and navigation as engine services, and load() swaps in a scene and runs a frame before the test
// looks at the mesh. A scene gets its mesh here when it holds a NavMeshSettings or when an agent
// is present; the same room with neither ends up without one.
constexpr int kObstacleLayer = 9;

class NavigationWorldTest : public test::EngineTest {
protected:
    // The references are initialised in the order they are declared below, so PhysicsWorld is
    // registered before NavigationWorld.
    NavigationWorldTest()
        : physics(engine->addService<PhysicsWorld>(*engine)), world(engine->addService<NavigationWorld>(*engine)) {}

    // The size is the full extent, centred on the position: a floor 1 high at y = -0.5 has its top
    // at 0.
    static GameObject* box(Scene& s, const char* name, vec3 at, vec3 size, int layer = 0) {
        GameObject* go = s.createObject(name);
        go->transform().setPosition(at);
        go->setLayer(layer);
        go->addComponent<BoxCollider>()->size = size;
        return go;
    }
    // A 20 by 20 floor with a 4 by 4 by 2 box in its middle.
    static void room(Scene& s, int boxLayer) {
        box(s, "Floor", vec3(0, -0.5f, 0), vec3(20, 1, 20));
        box(s, "Box", vec3(0, 1, 0), vec3(4, 2, 4), boxLayer);
    }
    void load(std::function<void(Scene&)> populate) {
        engine->changeScene("room", std::move(populate));
        frames(1);
    }
    // The reach of 0.2 allows for small height differences between collider and mesh, yet is far
    // too short for the floor to answer for a point on the box's top, 2 above it.
    bool onMesh(vec3 p) const { return bool(world.samplePosition(p, 0.2f)); }

    PhysicsWorld& physics;
    NavigationWorld& world;
};

TEST_F(NavigationWorldTest, SettingsChooseFloorsAndObstacles) {
    load([](Scene& s) {
        room(s, kObstacleLayer);
        auto* settings = s.createObject("Navigation")->addComponent<NavMeshSettings>();
        settings->walkableLayers = LayerMask::of(0);
        settings->obstacleLayers = LayerMask::of(kObstacleLayer);
    });
    ASSERT_TRUE(world.navMesh());
    EXPECT_TRUE(onMesh(vec3(-7, 0, 0)));
    EXPECT_FALSE(onMesh(vec3(0, 2, 0)));  // an obstacle's top is not floor
    // The box ends at x = 2, so this is open floor 0.3 beside it; the mesh has to keep clear of
    // obstacles, not just stop at their faces.
    EXPECT_FALSE(onMesh(vec3(2.3f, 0, 0)));

    // An agent of the scene walks round the box.
    GameObject* go = engine->activeScene().createObject("Walker");
    // The straight line from here to the goal runs through the box, so arriving takes a detour.
    go->transform().setPosition(vec3(-7, 0, 0.2f));
    auto* agent = go->addComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->setDestination(vec3(7, 0, 0)));
    bool inside = false;
    for (int i = 0; i < 400; ++i) {
        frames(1);
        const vec3 p = go->transform().position();
        // Tested in each frame, since the end position alone would not show a short cut. The
        // square is 0.4 larger than the box on each side.
        inside |= std::abs(p.x) < 2.4f && std::abs(p.z) < 2.4f;
    }
    EXPECT_FALSE(inside);
    EXPECT_LT(glm::distance(go->transform().position(), vec3(7, 0, 0)), 0.1f);
    EXPECT_TRUE(logs->entries().empty());
}

TEST_F(NavigationWorldTest, WithoutSettingsEveryStaticColliderIsWalkable) {
    load([](Scene& s) {
        room(s, 0);
        // With no settings in the scene, the agent is what calls for a mesh.
        s.createObject("Walker")->addComponent<NavMeshAgent>()->transform()->setPosition(vec3(-7, 0, 0));
    });
    ASSERT_TRUE(world.navMesh());
    // The box's top is floor of its own, cut off by its sides.
    EXPECT_TRUE(onMesh(vec3(0, 2, 0)));
    EXPECT_FALSE(onMesh(vec3(2.3f, 0, 0)));
    std::vector<vec3> corners;
    // Both ends are on the mesh but on separate pieces of it, hence a partial path.
    EXPECT_EQ(world.navMesh()->findPath(vec3(-7, 0, 0), vec3(0, 2, 0), corners), NavMesh::PathStatus::Partial);
    EXPECT_EQ(world.agentsOnMesh(), 1);
}

TEST_F(NavigationWorldTest, TriggersMovingBodiesAndInactiveObjectsAreNotBaked) {
    load([](Scene& s) {
        box(s, "Floor", vec3(0, -0.5f, 0), vec3(20, 1, 20));
        box(s, "Zone", vec3(-5, 1, 0), vec3(3, 2, 3))->getComponent<BoxCollider>()->isTrigger = true;
        box(s, "Crate", vec3(0, 0.5f, 0), vec3(2, 1, 2))->addComponent<Rigidbody>();
        box(s, "Hidden", vec3(5, 1, 0), vec3(3, 2, 3))->setActive(false);
        GameObject* ball = s.createObject("Ball");
        // With radius 1 and its centre at y = 1, the ball touches the floor at (0, 0, 6), the
        // point asked about below.
        ball->transform().setPosition(vec3(0, 1, 6));
        ball->addComponent<SphereCollider>()->radius = 1;
        s.createObject("Navigation")->addComponent<NavMeshSettings>();
    });
    ASSERT_TRUE(world.navMesh());
    // The next three points lie on the floor beneath Zone, Crate and Hidden. Had one of those
    // boxes been baked, the floor under it would be gone.
    EXPECT_TRUE(onMesh(vec3(-5, 0, 0)));
    EXPECT_TRUE(onMesh(vec3(0, 0, 0)));
    EXPECT_TRUE(onMesh(vec3(5, 0, 0)));
    EXPECT_FALSE(onMesh(vec3(0, 0, 6)));  // a static sphere is baked
}

TEST_F(NavigationWorldTest, ScenesWithoutNavigationHaveNoMesh) {
    load([](Scene& s) {
        room(s, 0);
        s.createObject("Navigation")->addComponent<NavMeshSettings>();
    });
    ASSERT_TRUE(world.navMesh());
    // The same room without settings or agent: the load has to drop the mesh of the scene before,
    // not carry it over.
    load([](Scene& s) { room(s, 0); });
    EXPECT_FALSE(world.navMesh());
    EXPECT_TRUE(logs->entries().empty());
}

TEST_F(NavigationWorldTest, KeptAgentsJoinTheNextScenesMesh) {
    GameObject* kept = engine->activeScene().createObject("Pet");
    kept->transform().setPosition(vec3(-7, 0, 5));
    auto* agent = kept->addComponent<NavMeshAgent>();
    engine->keepAcrossLoads(*kept);
    frames(1);
    EXPECT_EQ(logs->count(LogLevel::Warning), 1u);  // no mesh in the first scene

    load([](Scene& s) { room(s, 0); });
    ASSERT_TRUE(world.navMesh());
    EXPECT_TRUE(agent->isOnNavMesh());
    // At z = 5 the way is clear of the box, which ends at z = 2, so the pet has 14 metres to go in
    // a straight line.
    ASSERT_TRUE(agent->setDestination(vec3(7, 0, 5)));
    frames(300);
    EXPECT_LT(glm::distance(kept->transform().position(), vec3(7, 0, 5)), 0.1f);
    // Still the one from the first scene: neither the load nor the walk adds another.
    EXPECT_EQ(logs->count(LogLevel::Warning), 1u);
}

TEST_F(NavigationWorldTest, FailedBakeIsReportedAndKeepsTheMesh) {
    load([](Scene& s) {
        room(s, 0);
        s.createObject("Navigation")->addComponent<NavMeshSettings>();
    });
    ASSERT_TRUE(world.navMesh());
    const NavMesh* before = world.navMesh();
    // Spoiled after a good bake, so that there is a mesh to lose when the next bake fails.
    engine->activeScene().find("Navigation")->getComponent<NavMeshSettings>()->cellSize = 0;
    EXPECT_FALSE(world.bake(engine->activeScene()));
    // Compares addresses: the very same mesh has to stay, as a rebuilt one would leave earlier
    // pointers dangling.
    EXPECT_EQ(world.navMesh(), before);
    ASSERT_EQ(logs->count(LogLevel::Error), 1u);
    EXPECT_EQ(logs->entries()[0].message,
              "Navigation mesh of scene room not baked: navigation settings: cellSize is 0, expected 0.01 metres or more");
}

}  // namespace
