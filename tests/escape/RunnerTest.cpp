// The runner: lanes by keys, swipes and the gamepad (its stick and the pad
// buttons the player bound), jumps only on the ground, the obstacle
// cool-down, and a stop at death.

#include "EscapeFixture.h"

#include "engine/data/KeyBindings.h"

using namespace engine;

namespace {

// Feeds key, touch and gamepad events to a runner on a tiled floor and reads the lane, the target
// x and the vertical velocity back from its controller. SetUp ends with five steps that settle the
// runner on the ground, which the jump tests depend on. The lanes run from 0 at x = -3.5 to 2 at x
// = 3.5, and the runner starts in lane 1. Most tests advance one physics step per frame, so an
// event pushed before steps(1) is handled in that step.
class RunnerTest : public test::EscapeTest {
protected:
    void SetUp() override {
        pc = runner();
        steps(5);  // on the ground
    }
    PlayerController* pc = nullptr;
};

TEST_F(RunnerTest, RunsForwardFromItsFirstFrame) {
    const float z = pc->transform()->position().z;
    run(1);
    // Speed 10 for one second.
    EXPECT_NEAR(pc->transform()->position().z - z, 10, 0.5f);
    EXPECT_FLOAT_EQ(animator->getFloat("forward"), 5);
}

TEST_F(RunnerTest, TwoRightSwipesReachTheRightLaneAndAThirdDoesNothing) {
    // From lane 1 the first swipe already reaches lane 2, and the next is clamped there.
    swipe({150, 0});
    EXPECT_EQ(pc->currentLane, 2);
    swipe({150, 0});
    EXPECT_EQ(pc->currentLane, 2);
    EXPECT_FLOAT_EQ(pc->targetX, 3.5f);
    run(1);
    EXPECT_NEAR(pc->transform()->position().x, 3.5f, 1e-3);
    // From lane 2 these go to 1, to 0, and then stay at 0.
    swipe({-150, 0});
    swipe({-150, 0});
    swipe({-150, 0});
    EXPECT_EQ(pc->currentLane, 0);
    EXPECT_FLOAT_EQ(pc->targetX, -3.5f);
}

struct SwipeCase {
    const char* name;
    vec2 d;
    int lane;    // lane after the swipe, from the middle
    bool jumps;  // on the ground
};

class Swipes : public RunnerTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(Swipes, ChangeLaneOrJump) {
    swipe(GetParam().d);
    EXPECT_EQ(pc->currentLane, GetParam().lane);
    EXPECT_EQ(pc->verticalVelocity > 0, GetParam().jumps);
}

// A swipe of 80 pixels is too short and one of 101 counts. The larger part decides the direction,
// and a tie such as 150 by 150 counts as vertical. Positive y is up.
INSTANTIATE_TEST_SUITE_P(Runner, Swipes,
                         ::testing::Values(SwipeCase{"EightyPixelsRight", {80, 0}, 1, false},
                                           SwipeCase{"EightyPixelsUp", {0, 80}, 1, false},
                                           SwipeCase{"DiagonalIsAJump", {150, 160}, 1, true},
                                           SwipeCase{"EqualIsVertical", {150, 150}, 1, true},
                                           SwipeCase{"Left", {-101, 20}, 0, false},
                                           SwipeCase{"DownDoesNothing", {0, -300}, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerTest, JumpsOnlyFromTheGround) {
    press(Key::Space);
    steps(1);
    EXPECT_GT(pc->verticalVelocity, 0);
    steps(6);
    ASSERT_FALSE(pc->controller->isGrounded());
    // Gravity keeps lowering this value, so a second jump would show as a higher one three steps
    // later.
    const float vy = pc->verticalVelocity;
    swipe({150, 160});
    press(Key::W);
    steps(1);
    EXPECT_LT(pc->verticalVelocity, vy) << "no second jump in the air";
    run(1.5);
    EXPECT_TRUE(pc->controller->isGrounded());
    // A runner on the ground rests at -2, not 0, so the jump checks look for a value above 0.
    EXPECT_FLOAT_EQ(pc->verticalVelocity, -2);
}

TEST_F(RunnerTest, LeftAndRightInOneFrame) {
    press(Key::Left);
    press(Key::Right);
    steps(1);
    EXPECT_EQ(pc->currentLane, 1) << "from the middle: left, then right again";
    press(Key::A);
    steps(1);
    ASSERT_EQ(pc->currentLane, 0);
    press(Key::A);
    // Adding the two steps first would give 0 and leave the runner in lane 0. Clamping after each
    // step gives 0, then 1.
    press(Key::D);
    steps(1);
    EXPECT_EQ(pc->currentLane, 1) << "from the left: the left step is clamped, the right one counts";
}

TEST_F(RunnerTest, TheGamepadStickChangesLanesOncePerPush) {
    engine->pendingInput().push(InputEvent::gamepadStick({1, 0}));
    // Three steps with the stick held over count as one push; it has to return to the centre
    // before it can change lanes again.
    steps(3);
    EXPECT_EQ(pc->currentLane, 2);
    engine->pendingInput().push(InputEvent::gamepadStick({0, 0}));
    steps(1);
    engine->pendingInput().push(InputEvent::gamepadStick({-1, 0}));
    steps(1);
    EXPECT_EQ(pc->currentLane, 1);
    // Goes straight from left to up: a jump does not need the stick centred first.
    engine->pendingInput().push(InputEvent::gamepadStick({0, 1}));
    steps(1);
    EXPECT_GT(pc->verticalVelocity, 0);
}

TEST_F(RunnerTest, PadButtonsFollowTheBindings) {
    // Unchanged, the pad's A jumps, as it always has.
    engine->pendingInput().push(InputEvent::padDown(PadButton::A));
    steps(1);
    EXPECT_GT(pc->verticalVelocity, 0);
    run(1.5);
    ASSERT_TRUE(pc->controller->isGrounded());
    // Rebound: LB and RB change lanes, Y jumps and A does nothing.
    auto& bindings = engine->addService<KeyBindings>();
    ASSERT_EQ(bindings.rebind(Action::WalkLeft, PadButton::LeftShoulder), KeyBindings::Outcome::Bound);
    ASSERT_EQ(bindings.rebind(Action::WalkRight, PadButton::RightShoulder), KeyBindings::Outcome::Bound);
    ASSERT_EQ(bindings.rebind(Action::WalkUp, PadButton::Y), KeyBindings::Outcome::Bound);
    // A is still held from the first part. Releasing it makes the later press a new one, so the
    // check that it no longer jumps means something.
    engine->pendingInput().push(InputEvent::padUp(PadButton::A));
    engine->pendingInput().push(InputEvent::padDown(PadButton::LeftShoulder));
    steps(1);
    EXPECT_EQ(pc->currentLane, 0);
    engine->pendingInput().push(InputEvent::padDown(PadButton::RightShoulder));
    steps(1);
    EXPECT_EQ(pc->currentLane, 1);
    engine->pendingInput().push(InputEvent::padDown(PadButton::A));
    steps(1);
    EXPECT_LE(pc->verticalVelocity, 0);
    engine->pendingInput().push(InputEvent::padDown(PadButton::Y));
    steps(1);
    EXPECT_GT(pc->verticalVelocity, 0);
}

// hpLost is the total for both obstacles.
struct HitCase {
    const char* name;
    float gapSeconds;
    int hpLost;
};

class ObstacleGaps : public RunnerTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ObstacleGaps, CostOnePointPerCooldown) {
    // Two obstacles in the runner's lane, the second gap x speed behind the first.
    const float z = pc->transform()->position().z;
    const float speed = pc->forwardSpeed;
    // At speed 10, a gap of 0.5 s is 5 m and one of 1.2 s is 12 m.
    for (float at : {z + 3, z + 3 + GetParam().gapSeconds * speed}) {
        GameObject* o = obstacle("Barrier")->instantiate(engine->activeScene(), vec3(0, 0, at), quat(1, 0, 0, 0));
        // A thin box keeps the time between the two touches close to the gap.
        o->getComponent<BoxCollider>()->size = vec3(2, 1, 0.2f);
    }
    const int before = hp->hp;
    // The first obstacle is reached after about 0.3 s and the second one gap later, which leaves
    // about half a second to spare.
    run(0.5f + GetParam().gapSeconds + 0.3f, engine->time().fixedDeltaTime);
    EXPECT_EQ(before - hp->hp, GetParam().hpLost);
}

// The cool-down lies between the two gaps: after 0.5 s the second hit is free, after 1.2 s it
// costs a point.
INSTANTIATE_TEST_SUITE_P(Runner, ObstacleGaps,
                         ::testing::Values(HitCase{"HalfASecond", 0.5f, 1}, HitCase{"OnePointTwoSeconds", 1.2f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerTest, ADeadRunnerStopsAndReadsNoInput) {
    // Setting hp does not end the run by itself here; the damage call that follows does.
    hp->hp = 0;
    hp->carDamage(1);
    EXPECT_TRUE(hp->ended);
    EXPECT_FALSE(pc->enabled());
    const vec3 at = pc->transform()->position();
    press(Key::D);
    run(0.5);
    EXPECT_EQ(pc->currentLane, 1);
    EXPECT_NEAR(pc->transform()->position().z, at.z, 1e-4);
}

TEST_F(RunnerTest, ARunnerFallenOutOfTheStreetDies) {
    // The floor is 21 wide and ends at x = 10.5. This call also points the fixture's hp and
    // animator at the new runner, so the checks below fetch HP from each runner.
    PlayerController* off = runner(vec3(30, 0, 0));  // beside the street, over nothing
    run(2);
    EXPECT_TRUE(off->getComponent<HP>()->ended);
    EXPECT_FALSE(off->enabled());
    EXPECT_FALSE(pc->getComponent<HP>()->ended) << "the one on the street runs on";
}

}  // namespace
