// A street car on a small navigation mesh: it sets off for its second
// waypoint, goes round its route and starts over, also when its agent has
// no stopping distance or a waypoint lies off the mesh.

#include "enemies/CarMovement.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationWorld.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

class StreetCarTest : public test::EngineTest {
protected:
    // A 30 by 30 floor.
    StreetCarTest() : world(engine->addService<NavigationWorld>(*engine)) {
        NavMeshGeometry g;
        g.addBox(NavMeshGeometry::Role::Walkable, vec3(0, -0.5f, 0), vec3(15, 0.5f, 15));
        EXPECT_TRUE(world.bake(g, {}));
    }
    // A car standing on route[0], driving route.
    CarMovement* car(const std::vector<vec3>& route, float stoppingDistance) {
        GameObject* go = make("Car");
        go->setActive(false);
        go->transform().setPosition(route[0]);
        auto* agent = go->addComponent<NavMeshAgent>();
        agent->speed = 6;
        agent->acceleration = 20;
        agent->stoppingDistance = stoppingDistance;
        auto* movement = go->addComponent<CarMovement>();
        for (vec3 p : route) {
            GameObject* w = make("Waypoint");
            w->transform().setPosition(p);
            movement->waypoints.push_back(&w->transform());
        }
        go->setActive(true);
        return movement;
    }
    // The waypoint indices the car heads for over s seconds, each once in turn.
    std::vector<int> heading(CarMovement* c, double s) {
        std::vector<int> seen;
        for (double t = 0; t < s; t += 1.0 / 60) {
            frames(1);
            if (seen.empty() || seen.back() != c->currentWaypointIndex) seen.push_back(c->currentWaypointIndex);
        }
        return seen;
    }
    NavigationWorld& world;
};

TEST_F(StreetCarTest, SetsOffForItsSecondWaypointAndGoesRoundItsRoute) {
    CarMovement* c = car({vec3(-10, 0, -10), vec3(10, 0, -10), vec3(10, 0, 10)}, 1);
    EXPECT_EQ(heading(c, 14), (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(StreetCarTest, DrivesOnWithNoStoppingDistanceAndAWaypointOffTheMesh) {
    // The last waypoint lies outside the floor: the agent halts at the floor's edge.
    CarMovement* c = car({vec3(-10, 0, 0), vec3(10, 0, 0), vec3(10, 0, 16)}, 0);
    EXPECT_EQ(heading(c, 12), (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(StreetCarTest, ARouteOfOneWaypointKeepsTheCarThere) {
    CarMovement* c = car({vec3(3, 0, 3)}, 1);
    frames(120);
    EXPECT_EQ(c->currentWaypointIndex, 0);
    EXPECT_LT(glm::distance(c->transform()->position(), vec3(3, 0, 3)), 0.5f);
}

}  // namespace
