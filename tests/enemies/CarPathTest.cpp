// The node path follower: speed tiers, sampled points, driving, stops,
// smooth stops, reverse direction and a node speed zeroed under way.

#include "enemies/CarPath.h"
#include "enemies/NodeScript.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace engine;

namespace {

class CarPathTest : public test::EngineTest {
protected:
    struct Node {
        vec3 at;
        float speed = 10;
        bool stop = false;
        bool smooth = false;
        float stopTime = 1;
    };

    // A car at the first node's place and the path through nodes; the
    // car's start() runs on the next frame.
    CarPath* path(const std::vector<Node>& nodes, bool repeat = false) {
        car = make("Car");
        car->transform().setPosition(nodes.empty() ? vec3(0) : nodes[0].at);
        auto* p = car->addComponent<CarPath>();
        p->Repeat = repeat;
        // Nodes wake when their fields are set, as a scene's do.
        GameObject* parent = make("Nodes");
        parent->setActive(false);
        p->NodeParent = parent;
        for (const Node& n : nodes) {
            GameObject* go = make("Node", &parent->transform());
            go->transform().setPosition(n.at);
            auto* s = go->addComponent<NodeScript>();
            s->Speed = n.speed;
            s->StopPoint = n.stop;
            s->SmoothStopping = n.smooth;
            s->StopTime = n.stopTime;
            scripts.push_back(s);
            p->Nodes.push_back(go);
        }
        parent->setActive(true);
        return p;
    }
    vec3 at() const { return car->transform().position(); }
    // Metres the car drives in the next s seconds.
    float metresIn(double s) {
        const vec3 from = at();
        seconds(s);
        return glm::distance(from, at());
    }
    // Frames of one physics step each.
    void steps(int n) { frames(n, engine->time().fixedDeltaTime); }
    void seconds(double s) { steps(int(s / engine->time().fixedDeltaTime + 0.5)); }

    GameObject* car = nullptr;
    std::vector<NodeScript*> scripts;
};

struct TierCase {
    float speed;
    float threshold;
    float rotation;
};

class SpeedTier : public CarPathTest, public ::testing::WithParamInterface<TierCase> {};

TEST_P(SpeedTier, MeanNodeSpeedSetsThresholdAndTurningRate) {
    const TierCase c = GetParam();
    CarPath* p = path({{vec3(0), c.speed}, {vec3(10, 0, 0), c.speed}, {vec3(20, 0, 0), c.speed}});
    p->applySpeedTier();
    EXPECT_FLOAT_EQ(p->NodeThreshold, c.threshold);
    EXPECT_FLOAT_EQ(p->RotationSpeed, c.rotation);
}

// 15 is in the band that keeps the component's own values (0.25 and 50).
INSTANTIATE_TEST_SUITE_P(Tiers, SpeedTier,
                         ::testing::Values(TierCase{10, 0.35f, 30}, TierCase{15, 0.25f, 50}, TierCase{12, 0.25f, 50},
                                           TierCase{20, 0.95f, 100}, TierCase{60, 1.35f, 120},
                                           TierCase{150, 1.55f, 150}, TierCase{250, 2.75f, 250},
                                           TierCase{300, 2.5f, 350}));

TEST_F(CarPathTest, CurveNodeAddsItsTurnPointsFromStartToEnd) {
    CarPath* p = path({{vec3(0)}, {vec3(10, 0, 0)}, {vec3(10, 0, 10)}});
    scripts[1]->CurvePoint = true;
    scripts[1]->CurveStartPoint = vec3(8, 0, 0);
    scripts[1]->CurveEndPoint = vec3(10, 0, 2);
    p->buildPoints();
    ASSERT_EQ(p->points.size(), 102u);
    EXPECT_EQ(p->points[0], vec3(0));
    EXPECT_EQ(p->points[1], vec3(8, 0, 0));
    EXPECT_EQ(p->points[100], vec3(10, 0, 2));
    EXPECT_EQ(p->points[101], vec3(10, 0, 10));
    // Halfway round, the quadratic curve bends towards the node.
    const vec3 mid = p->points[1 + 50];
    EXPECT_GT(mid.x, 9.0f);
    EXPECT_LT(mid.z, 1.0f);
}

TEST_F(CarPathTest, ReverseDirectionDrivesThePointsLastToFirst) {
    CarPath* p = path({{vec3(0)}, {vec3(10, 0, 0)}, {vec3(20, 0, 0)}});
    p->ReverseDirections = true;
    p->buildPoints();
    EXPECT_EQ(p->points, (std::vector<vec3>{vec3(20, 0, 0), vec3(10, 0, 0), vec3(0)}));
}

TEST_F(CarPathTest, ReverseDirectionStillTakesTheKthNodesSpeedForTheKthStretch) {
    // Backwards the car first heads for the last point, at the first node's speed.
    CarPath* p = path({{vec3(0), 5}, {vec3(10, 0, 0), 10}});
    p->ReverseDirections = true;
    steps(1);
    EXPECT_NEAR(metresIn(0.5), 2.5f, 0.01f);
}

TEST_F(CarPathTest, DrivesEachStretchAtTheSpeedOfTheNodeItHeadsFor) {
    path({{vec3(0), 5}, {vec3(10, 0, 0), 5}, {vec3(10, 0, 10), 2}});
    steps(1);  // start
    EXPECT_NEAR(metresIn(0.5), 2.5f, 0.01f);
    seconds(2);
    EXPECT_NEAR(at().x, 10.0f, 0.36f);
    EXPECT_NEAR(metresIn(0.5), 1.0f, 0.01f);
}

TEST_F(CarPathTest, WithoutRepeatTheCarStaysAtTheLastPoint) {
    path({{vec3(0), 10}, {vec3(5, 0, 0), 10}});
    steps(1);
    seconds(3);
    EXPECT_NEAR(at().x, 5.0f, 0.4f);
    const vec3 end = at();
    seconds(1);
    EXPECT_EQ(at(), end);
}

TEST_F(CarPathTest, StopNodeMakesTheCarWaitItsStopTime) {
    path({{vec3(0), 10}, {vec3(5, 0, 0), 10, true, false, 1}, {vec3(5, 0, 10), 10}});
    steps(1);
    seconds(0.6);  // 5 m at 10 m/s: there after 0.5 s, less the threshold
    const vec3 stopped = at();
    EXPECT_NEAR(stopped.x, 5.0f, 0.4f);
    seconds(0.8);
    EXPECT_EQ(at(), stopped);
    seconds(0.5);
    EXPECT_GT(at().z, stopped.z + 1);
}

TEST_F(CarPathTest, SmoothStopSlowsLinearlyIntoTheStopAndPullsAwayFromTwo) {
    path({{vec3(0), 10}, {vec3(20, 0, 0), 10, true, true, 1}, {vec3(20, 0, 20), 10}});
    steps(1);
    // Heading for the stop node from the first one: its speed is 10 x (1 - f).
    seconds(0.5);
    const float f = at().x / 20;
    EXPECT_NEAR(scripts[1]->Speed, 10 * (1 - f), 0.3f);
    EXPECT_LT(scripts[1]->Speed, 10.0f);
    // It ends at the stop with its own speed back.
    seconds(12);
    EXPECT_NEAR(at().x, 20.0f, 0.5f);
    EXPECT_FLOAT_EQ(scripts[1]->Speed, 10.0f);
    EXPECT_GT(at().z, 0.5f);  // the wait is over and it pulls away
}

TEST_F(CarPathTest, PullingAwayAfterASmoothStopStartsAtTwoAndRisesToTheNodesSpeed) {
    path({{vec3(0), 10}, {vec3(2, 0, 0), 10, true, true, 0.1f}, {vec3(2, 0, 20), 10}});
    steps(1);
    float speedSeen = 0;
    for (int i = 0; i < 400 && speedSeen == 0; ++i) {
        steps(1);
        if (at().z > 0.01f && at().z < 1) speedSeen = scripts[2]->Speed;
    }
    EXPECT_GE(speedSeen, 2.0f);
    EXPECT_LT(speedSeen, 4.0f);
    seconds(6);
    EXPECT_FLOAT_EQ(scripts[2]->Speed, 10.0f);
}

TEST_F(CarPathTest, AZeroedNodeSpeedHaltsTheCarUntilRaised) {
    path({{vec3(0), 10}, {vec3(20, 0, 0), 10}});
    steps(1);
    seconds(0.5);
    scripts[1]->Speed = 0;
    steps(1);
    const vec3 halted = at();
    seconds(1);
    EXPECT_EQ(at(), halted);
    scripts[1]->Speed = 10;
    seconds(0.5);
    EXPECT_GT(at().x, halted.x + 4);
}

TEST_F(CarPathTest, RepeatDrivesThePathAgainFromItsFirstPoint) {
    path({{vec3(0), 10}, {vec3(5, 0, 0), 10}}, true);
    steps(1);
    float farthest = 0;
    for (int i = 0; i < 40; ++i) {
        steps(1);
        farthest = std::max(farthest, at().x);
        if (at().x < farthest) break;  // turned back
    }
    EXPECT_NEAR(farthest, 5.0f, 0.41f);
    // Back to the first point, at the first node's speed, and out again.
    float nearest = farthest;
    for (int i = 0; i < 40; ++i) {
        steps(1);
        nearest = std::min(nearest, at().x);
        if (at().x > nearest) break;
    }
    EXPECT_NEAR(nearest, 0.0f, 0.41f);
}

TEST_F(CarPathTest, APathOfOneNodeLogsAndDoesNotDrive) {
    path({{vec3(3, 0, 0), 10}});
    steps(5);
    EXPECT_TRUE(logs->contains(LogLevel::Info, "Too few nodes to follow"));
    EXPECT_EQ(at(), vec3(3, 0, 0));
}

TEST_F(CarPathTest, ARepeatingPathWithAllItsPointsInReachDoesNotHang) {
    path({{vec3(0), 10}, {vec3(0.1f, 0, 0), 10}}, true);
    steps(10);
    EXPECT_LT(at().x, 0.2f);
}

TEST_F(CarPathTest, NodesRegisterTheirEntriesAndANodeMissingFromThePathRebuildsIt) {
    CarPath* p = path({{vec3(0), 7}, {vec3(5, 0, 0), 9}});
    GameObject* extra = make("Node", &p->NodeParent->transform());
    extra->setActive(false);
    extra->transform().setPosition(vec3(5, 0, 5));
    auto* s = extra->addComponent<NodeScript>();
    s->Car = car;
    s->BefNode = p->Nodes[1];
    extra->setActive(true);
    steps(1);
    EXPECT_EQ(p->Nodes.size(), 3u);
    EXPECT_EQ(scripts[1]->AftNode.get(), extra);
    ASSERT_EQ(p->NodesProperties.size(), 3u);
    EXPECT_EQ(p->NodesProperties[0].Node.get(), p->Nodes[0].get());
    EXPECT_FLOAT_EQ(p->NodesProperties[1].Speed, 9);
}

}  // namespace
