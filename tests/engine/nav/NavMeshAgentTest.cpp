// Agents walking the crowd: arriving, halting, leaving and rejoining it,
// and standing still off the mesh.

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationWorld.h"
#include "support/TestEngine.h"

#include <cmath>

using namespace engine;

namespace {

using Role = NavMeshGeometry::Role;

// A 20 by 20 room floor with a 4 by 4 box in the middle.
class NavMeshAgentTest : public test::EngineTest {
protected:
    // The service is added before the bake and lives in the engine, so the fixture keeps only a
    // reference to it. Both boxes are given as centre and half extents: the floor's top is at y
    // -0.5 + 0.5 = 0, and the box covers -2 to 2 in x and z.
    NavMeshAgentTest() : world(engine->addService<NavigationWorld>(*engine)) {
        NavMeshGeometry g;
        g.addBox(Role::Walkable, vec3(0, -0.5f, 0), vec3(10, 0.5f, 10));
        g.addBox(Role::Obstacle, vec3(0, 1, 0), vec3(2, 1, 2));
        EXPECT_TRUE(world.bake(g, {}));
    }

    // The object is placed before the agent is added, so the agent does not begin at the origin,
    // which lies under the box.
    NavMeshAgent* agentAt(vec3 p, const char* name = "agent") {
        GameObject* go = make(name);
        go->transform().setPosition(p);
        return go->addComponent<NavMeshAgent>();
    }

    // Tests the box's square grown by margin on each side, ignoring height: a margin of 0.4 covers
    // x and z between -2.4 and 2.4.
    static bool insideBox(vec3 p, float margin) { return std::abs(p.x) < 2 + margin && std::abs(p.z) < 2 + margin; }
    // Distance on the ground plane, so a small difference in surface height does not count.
    static float flat(vec3 a, vec3 b) { return glm::distance(vec2(a.x, a.z), vec2(b.x, b.z)); }

    NavigationWorld& world;
};

TEST_F(NavMeshAgentTest, WalksRoundTheBoxAndStopsWithinStoppingDistance) {
    struct Case {
        float stoppingDistance;
        bool autoBraking;
    };
    // With stopping distance 0 the checks below fall back to a tolerance of 0.05. The last case
    // turns braking off and must still come to rest.
    const Case cases[] = {{0, true}, {0.5f, true}, {2, true}, {1, false}};
    for (const Case& c : cases) {
        // The straight line from z 0.3 to z -0.3 crosses the box, so the agent can arrive only by
        // a path with corners.
        NavMeshAgent* agent = agentAt(vec3(-7, 0, 0.3f));
        agent->stoppingDistance = c.stoppingDistance;
        agent->autoBraking = c.autoBraking;
        const vec3 goal(7, 0, -0.3f);
        frames(1);
        ASSERT_TRUE(agent->isOnNavMesh());
        ASSERT_TRUE(agent->setDestination(goal));
        EXPECT_TRUE(agent->hasPath());
        EXPECT_FALSE(agent->pathPending());

        frames(1);
        // Round the box the path is longer than the straight line.
        EXPECT_GT(agent->remainingDistance(), flat(agent->transform()->position(), goal) + 0.5f);
        EXPECT_FALSE(insideBox(agent->steeringTarget(), 0.4f));

        bool touchedBox = false;
        // 600 frames are ten seconds at 60 a second. Contact is gathered over the whole walk and
        // reported once, not once per frame.
        for (int i = 0; i < 600; ++i) {
            frames(1);
            touchedBox |= insideBox(agent->transform()->position(), agent->radius - 0.05f);
        }
        const vec3 end = agent->transform()->position();
        EXPECT_FALSE(touchedBox) << "stopping distance " << c.stoppingDistance;
        // The upper limit is 0.06 for stopping distance 0 and 2.01 for 2.
        EXPECT_LE(flat(end, goal), std::max(c.stoppingDistance, 0.05f) + 0.01f) << "stopping distance " << c.stoppingDistance;
        // The agent must not run on to the goal either: for 0.5 it has to stay more than 0.2 away,
        // for 2 more than 1.7. For 0 the bound would be negative and prove nothing.
        if (c.stoppingDistance > 0.2f) {
            EXPECT_GT(flat(end, goal), c.stoppingDistance - 0.3f) << "stopping distance " << c.stoppingDistance;
        }
        EXPECT_LT(glm::length(agent->velocity()), 1e-3f);
        EXPECT_LE(agent->remainingDistance(), std::max(c.stoppingDistance, 0.05f) + 1e-3f);
        EXPECT_NEAR(end.y, 0, 0.02f);
        // Turned along the last leg of its walk, towards +x.
        EXPECT_GT(agent->transform()->forward().x, 0.8f);
        // The agent has to be gone before the next case, or it would stand near the goal in the
        // next one's way. The extra frame lets the removal take effect.
        engine->destroy(agent->gameObject());
        frames(1);
    }
    EXPECT_EQ(world.agentCount(), 0);
    EXPECT_TRUE(logs->entries().empty());
}

TEST_F(NavMeshAgentTest, SpeedZeroHaltsAtOnceAndSpeedResumes) {
    NavMeshAgent* agent = agentAt(vec3(-7, 0, -7));
    frames(1);
    ASSERT_TRUE(agent->setDestination(vec3(7, 0, -7)));
    frames(30);
    const vec3 moving = agent->transform()->position();
    EXPECT_GT(moving.x, -6.5f);

    // Speed is set with no other call, and a single frame must be enough to stop: the agent may
    // slip less than a millimetre, with no braking distance.
    agent->speed = 0;
    frames(1);
    const vec3 halted = agent->transform()->position();
    EXPECT_LT(flat(halted, moving), 1e-3f);
    frames(60);
    EXPECT_LT(flat(agent->transform()->position(), halted), 1e-4f);
    // Speed 0 leaves the path in place, which is why raising the speed below needs no new
    // destination.
    EXPECT_TRUE(agent->hasPath());

    agent->speed = 3.5f;
    frames(30);
    EXPECT_GT(agent->transform()->position().x, halted.x + 0.5f);
}

TEST_F(NavMeshAgentTest, StoppedHoldsThePathAndResetForgetsIt) {
    NavMeshAgent* agent = agentAt(vec3(-7, 0, 7));
    frames(1);
    ASSERT_TRUE(agent->setDestination(vec3(7, 0, 7)));
    frames(20);
    // The held position is read one frame after the stop, so movement within that frame is not
    // counted against it.
    agent->isStopped = true;
    frames(1);
    const vec3 held = agent->transform()->position();
    frames(30);
    EXPECT_LT(flat(agent->transform()->position(), held), 1e-4f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->destination().x, 7, 1e-3f);

    agent->isStopped = false;
    frames(40);
    const vec3 walking = agent->transform()->position();
    EXPECT_GT(walking.x, held.x + 0.5f);

    // Unlike isStopped, this drops the path at once, with no frame in between.
    agent->resetPath();
    EXPECT_FALSE(agent->hasPath());
    // Without a path the distance is 0, so a distance of 0 alone does not tell that an agent has
    // arrived.
    EXPECT_EQ(agent->remainingDistance(), 0);
    frames(30);
    EXPECT_LT(flat(agent->transform()->position(), walking), 1e-3f);
}

TEST_F(NavMeshAgentTest, TheSameGoalAskedEveryFrameKeepsThePathUntilTheMeshOrTheGoalChanges) {
    NavMeshAgent* agent = agentAt(vec3(-7, 0, 7));
    frames(1);
    const vec3 goal(7, 0, 7);
    // Repeated requests must not keep setting the agent back to a standstill: in one second it has
    // to get from x -7 past -5.
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(agent->setDestination(goal));
        frames(1);
    }
    EXPECT_GT(agent->transform()->position().x, -5.0f);
    EXPECT_NEAR(agent->destination().x, 7, 1e-3f);
    // A goal beyond the mesh's edge lands on the edge, asked once or again.
    const vec3 beyond(7, 0, 10.5f);
    ASSERT_TRUE(agent->setDestination(beyond));
    ASSERT_TRUE(agent->setDestination(beyond));
    const float edge = agent->destination().z;
    EXPECT_LT(edge, 10.01f);
    // A new, narrower mesh: the same goal asked again is sought on it.
    NavMeshGeometry narrow;
    // The floor's half depth shrinks from 10 to 9.25, so the reachable edge moves in by about
    // 0.75, more than the 0.5 checked below. The agent at z 7 still has floor under it.
    narrow.addBox(Role::Walkable, vec3(0, -0.5f, 0), vec3(10, 0.5f, 9.25f));
    ASSERT_TRUE(world.bake(narrow, {}));
    frames(1);
    ASSERT_TRUE(agent->setDestination(beyond));
    EXPECT_LT(agent->destination().z, edge - 0.5f);
    EXPECT_TRUE(agent->hasPath());
}

TEST_F(NavMeshAgentTest, OffTheMeshWarnsOnceAndStaysStill) {
    // Inside the box, and far outside the room.
    const vec3 places[] = {vec3(0, 0, 0), vec3(40, 0, 0)};
    // The log is cleared for each place, so the count of one warning holds for each agent by
    // itself.
    for (vec3 p : places) {
        logs->clear();
        NavMeshAgent* agent = agentAt(p, "lost");
        // The call reports failure, yet the goal is remembered: after the move onto the mesh
        // below, the agent walks without being asked again.
        EXPECT_FALSE(agent->setDestination(vec3(7, 0, 7)));
        frames(120);
        // Exact equality: an agent off the mesh must not write to its transform at all.
        EXPECT_EQ(agent->transform()->position(), p);
        EXPECT_FALSE(agent->isOnNavMesh());
        EXPECT_FALSE(agent->hasPath());
        // An assertion that ends the test, because the next check reads the first log entry.
        ASSERT_EQ(logs->count(LogLevel::Warning), 1u) << "at x " << p.x;
        EXPECT_NE(logs->entries()[0].message.find("NavMeshAgent on lost: not on the navigation mesh"),
                  std::string::npos)
            << logs->entries()[0].message;

        // Moved onto the mesh by code, it joins the crowd and heads for the goal it was given.
        agent->transform()->setPosition(vec3(-7, 0, 7));
        frames(60);
        EXPECT_TRUE(agent->isOnNavMesh());
        EXPECT_GT(agent->transform()->position().x, -6);
        EXPECT_EQ(logs->count(LogLevel::Warning), 1u);
        engine->destroy(agent->gameObject());
        frames(1);
    }
}

TEST_F(NavMeshAgentTest, WarpKeepsTheDestinationAndRefusesOffMesh) {
    NavMeshAgent* agent = agentAt(vec3(-7, 0, -7));
    frames(1);
    ASSERT_TRUE(agent->setDestination(vec3(7, 0, 7)));
    // The origin is under the box. A refused warp must leave both the position and the path's goal
    // as they were.
    EXPECT_FALSE(agent->warp(vec3(0, 0, 0)));
    EXPECT_LT(flat(agent->transform()->position(), vec3(-7, 0, -7)), 1e-4f);
    // The transform follows at once, without a frame, and the path now runs from the new place to
    // the old goal, 2 units away.
    ASSERT_TRUE(agent->warp(vec3(5, 0, 7)));
    EXPECT_LT(flat(agent->transform()->position(), vec3(5, 0, 7)), 1e-3f);
    EXPECT_TRUE(agent->hasPath());
    frames(120);
    EXPECT_LT(flat(agent->transform()->position(), vec3(7, 0, 7)), 0.05f + 1e-3f);
    EXPECT_TRUE(logs->entries().empty());
}

TEST_F(NavMeshAgentTest, LeavesTheCrowdWhenDisabledOrRemoved) {
    NavMeshAgent* a = agentAt(vec3(-7, 0, -7), "a");
    NavMeshAgent* b = agentAt(vec3(-7, 0, 7), "b");
    frames(1);
    ASSERT_TRUE(a->setDestination(vec3(7, 0, -7)));
    ASSERT_TRUE(b->setDestination(vec3(7, 0, 7)));
    frames(10);
    EXPECT_EQ(world.agentsOnMesh(), 2);

    // Disabling takes effect inside the call: the crowd's count is checked before another frame
    // runs.
    a->setEnabled(false);
    EXPECT_EQ(world.agentCount(), 1);
    const vec3 parked = a->transform()->position();
    frames(30);
    EXPECT_EQ(a->transform()->position(), parked);
    EXPECT_FALSE(a->hasPath());

    // Re-enabled it stands where it was, with no path.
    a->setEnabled(true);
    frames(10);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_FALSE(a->hasPath());
    EXPECT_LT(flat(a->transform()->position(), parked), 1e-3f);

    // A component may remove its agent: the object stays, the crowd shrinks.
    Ref<NavMeshAgent> ref(b);
    // The object is fetched first, since b must not be used once the component is destroyed.
    GameObject* bObject = b->gameObject();
    // The delay of 0.5 seconds is 30 frames, so the 40 below go past it. The Ref then tests false,
    // while the plain pointer b would tell nothing.
    engine->destroy(b, 0.5);
    frames(40);
    EXPECT_FALSE(ref);
    EXPECT_EQ(world.agentCount(), 1);
    const vec3 left = bObject->transform().position();
    frames(30);
    EXPECT_EQ(bObject->transform().position(), left);
    EXPECT_TRUE(logs->entries().empty());
}

TEST_F(NavMeshAgentTest, CrowdGrowsPastItsFirstCapacity) {
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 80; ++i) {
        // Two blocks of 40, ten to a row: the first fills z -9 to -6, the second z 6 to 9, with x
        // from -9 to 9 in steps of 2. Agent 39 stands at (9, -6) and agent 40 at (-9, 6), so none
        // starts at the box.
        const float x = -9 + float(i % 10) * 2, z = i < 40 ? -9 + float(i / 10) : 6 + float((i - 40) / 10);
        agents.push_back(agentAt(vec3(x, 0, z)));
    }
    frames(1);
    EXPECT_EQ(world.agentsOnMesh(), 80);
    // Each agent heads 3 units towards the middle. The innermost rows go from z -6 to -3 and from
    // 6 to 3, which stops short of the box's sides at -2 and 2.
    for (NavMeshAgent* a : agents) a->setDestination(a->transform()->position() + vec3(0, 0, a->transform()->position().z < 0 ? 3 : -3));
    frames(120);
    for (NavMeshAgent* a : agents) EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_TRUE(logs->entries().empty());
}

TEST_F(NavMeshAgentTest, TurnsAlongItsVelocityAtItsTurningSpeed) {
    NavMeshAgent* agent = agentAt(vec3(-3, 0, -7));
    // A half turn at 90 degrees a second takes two seconds. The 30 and 120 frames below make 2.5
    // seconds, enough to finish it.
    agent->angularSpeed = 90;
    agent->transform()->setRotation(lookRotation(vec3(1, 0, 0)));
    frames(1);
    // The goal is behind it: the heading swings round by at most 90 degrees a second.
    ASSERT_TRUE(agent->setDestination(vec3(-9, 0, -7)));
    quat last = agent->transform()->rotation();
    for (int i = 0; i < 30; ++i) {
        frames(1);
        const quat now = agent->transform()->rotation();
        // One frame may turn it 90 / 60 = 1.5 degrees; the 0.01 is for rounding.
        EXPECT_LE(angleBetween(last, now), 90.0f / 60 + 0.01f) << "frame " << i;
        last = now;
    }
    frames(120);
    EXPECT_LT(agent->transform()->forward().x, -0.95f);
    EXPECT_NEAR(agent->transform()->forward().y, 0, 1e-4f);

    // With updateRotation off, code keeps the heading.
    agent->updateRotation = false;
    // The walk to the new goal is along +x, so an agent that still turned itself would leave this
    // heading and fail the exact comparison.
    agent->transform()->setRotation(quat(1, 0, 0, 0));
    ASSERT_TRUE(agent->setDestination(vec3(-3, 0, -7)));
    frames(60);
    EXPECT_EQ(agent->transform()->rotation(), quat(1, 0, 0, 0));
}

TEST_F(NavMeshAgentTest, AgentsPassEachOtherWithoutOverlapping) {
    NavMeshAgent* a = agentAt(vec3(-8, 0, 6), "a");
    NavMeshAgent* b = agentAt(vec3(8, 0, 6.1f), "b");
    frames(1);
    ASSERT_TRUE(a->setDestination(vec3(8, 0, 6)));
    ASSERT_TRUE(b->setDestination(vec3(-8, 0, 6)));
    // Larger than any distance in the room, whose diagonal is about 28, so the first frame
    // replaces it.
    float closest = 100;
    for (int i = 0; i < 400; ++i) {
        frames(1);
        closest = std::min(closest, flat(a->transform()->position(), b->transform()->position()));
    }
    // Centres closer than the two radii together mean overlap; a tenth of that sum is allowed.
    EXPECT_GT(closest, (a->radius + b->radius) * 0.9f);
    EXPECT_LT(flat(a->transform()->position(), vec3(8, 0, 6)), 0.1f);
    EXPECT_LT(flat(b->transform()->position(), vec3(-8, 0, 6)), 0.1f);
}

TEST_F(NavMeshAgentTest, MovingTheTransformIsAWarpAndStillTimeHoldsAgents) {
    NavMeshAgent* agent = agentAt(vec3(-7, 0, -7));
    frames(1);
    ASSERT_TRUE(agent->setDestination(vec3(7, 0, -7)));
    frames(10);
    agent->transform()->setPosition(vec3(7, 0, 7));
    frames(1);
    // The tolerance is wide because the agent may already have set off again for its old goal,
    // which the move does not cancel.
    EXPECT_LT(flat(agent->transform()->position(), vec3(7, 0, 7)), 0.1f);
    frames(300);
    EXPECT_LT(flat(agent->transform()->position(), vec3(7, 0, -7)), 0.1f);

    ASSERT_TRUE(agent->setDestination(vec3(-7, 0, -7)));
    // The destination is set before time stops, so the agent has somewhere to go and only the time
    // scale holds it.
    engine->time().timeScale = 0;
    const vec3 still = agent->transform()->position();
    frames(30);
    EXPECT_EQ(agent->transform()->position(), still);
    engine->time().timeScale = 1;
    frames(30);
    EXPECT_LT(agent->transform()->position().x, still.x - 0.5f);
}

// Written without a world: the agent says so once and does nothing.
TEST(NavMeshAgentAlone, WithoutTheServiceWarnsOnce) {
    Engine e(1);
    auto logs = std::make_shared<CaptureSink>();
    e.log().clearSinks();
    e.log().addSink(logs);
    GameObject* go = e.activeScene().createObject("walker");
    auto* agent = go->addComponent<NavMeshAgent>();
    EXPECT_FALSE(agent->setDestination(vec3(1, 0, 0)));
    // Switching the agent off and on must not bring the warning back: the refused destination, the
    // re-enabling and ten frames together give one.
    agent->setEnabled(false);
    agent->setEnabled(true);
    for (int i = 0; i < 10; ++i) e.frame(1.0 / 60);
    EXPECT_EQ(logs->count(LogLevel::Warning), 1u);
    EXPECT_TRUE(logs->contains(LogLevel::Warning,
                               "NavMeshAgent on walker: the engine has no NavigationWorld; the agent does nothing"));
}

TEST(NavMeshAgentAlone, WithoutAMeshWarnsOnce) {
    Engine e(1);
    auto logs = std::make_shared<CaptureSink>();
    e.log().clearSinks();
    e.log().addSink(logs);
    // The service is there but nothing has been baked, which must give a different warning from
    // having no service.
    e.addService<NavigationWorld>(e);
    auto* agent = e.activeScene().createObject("walker")->addComponent<NavMeshAgent>();
    EXPECT_FALSE(agent->setDestination(vec3(1, 0, 0)));
    for (int i = 0; i < 10; ++i) e.frame(1.0 / 60);
    EXPECT_EQ(agent->transform()->position(), vec3(0));
    EXPECT_EQ(logs->count(LogLevel::Warning), 1u);
    EXPECT_TRUE(logs->contains(LogLevel::Warning,
                               "NavMeshAgent on walker: the scene has no navigation mesh; the agent stays still"));
}

}  // namespace
