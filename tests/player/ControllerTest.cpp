// The kitten's walking: input directions, speed, smoothing, the ground
// probes, turning, animation parameters, mouse paws and the stun.

#include "KittenFixture.h"

#include <cmath>
#include <vector>

using namespace engine;
using test::KittenTest;

namespace {

// One over the square root of two: each component of a diagonal of length 1.
constexpr float kDiag = 0.70710678f;

// The expected direction lies in the ground plane: x is right and z is forward.
struct KeyCase {
    std::vector<Key> keys;
    vec3 expected;
};

class KeyDirections : public KittenTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyDirections, HeldKeysGiveTheDirection) {
    Controller* c = kitten();
    steps(1);
    for (Key k : GetParam().keys) press(k);
    // The pressed keys reach the controller's input only with a step, so the direction is read
    // after it.
    steps(1);
    const vec3 d = c->GetInputDirection();
    EXPECT_NEAR(d.x, GetParam().expected.x, 1e-4f);
    EXPECT_NEAR(d.y, 0, 1e-6f);
    EXPECT_NEAR(d.z, GetParam().expected.z, 1e-4f);
}

// Opposite keys cancel, and two keys for the same direction count once. W, Up and D give (1, 0,
// 1), which becomes (0.707, 0, 0.707); counting forward twice would give about (0.447, 0, 0.894).
INSTANTIATE_TEST_SUITE_P(Keyboard, KeyDirections,
                         ::testing::Values(KeyCase{{}, vec3(0)}, KeyCase{{Key::W}, vec3(0, 0, 1)},
                                           KeyCase{{Key::Up}, vec3(0, 0, 1)}, KeyCase{{Key::S}, vec3(0, 0, -1)},
                                           KeyCase{{Key::Left}, vec3(-1, 0, 0)}, KeyCase{{Key::D}, vec3(1, 0, 0)},
                                           KeyCase{{Key::W, Key::D}, vec3(kDiag, 0, kDiag)},
                                           KeyCase{{Key::Down, Key::A}, vec3(-kDiag, 0, -kDiag)},
                                           KeyCase{{Key::W, Key::S}, vec3(0)},
                                           KeyCase{{Key::A, Key::Right}, vec3(0)},
                                           KeyCase{{Key::W, Key::Up, Key::D}, vec3(kDiag, 0, kDiag)}));

struct StickCase {
    vec2 stick;
    bool stunned;
    vec3 expected;
};

class JoystickDirections : public KittenTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(JoystickDirections, TheStickDrivesTheKittenInTouchMode) {
    StaticValues::mobile = true;
    floor();
    Controller* c = kitten();
    c->joystick = make("Stick")->addComponent<Joystick>();
    steps(1);
    // The stun flag and the stick are set after the first step and read directly, with no further
    // step that could change them.
    c->moveStan = GetParam().stunned;
    c->joystick->horizontal = GetParam().stick.x;
    c->joystick->vertical = GetParam().stick.y;
    const vec3 d = c->GetInputDirection();
    EXPECT_NEAR(d.x, GetParam().expected.x, 1e-4f);
    EXPECT_NEAR(d.z, GetParam().expected.z, 1e-4f);

    // After the smoothing has caught up, the body moves at |d| x moveSpeed.
    c->currentMove = d;
    // With currentMove already at its target, the smoothing has nothing left to do. A stick at
    // (0.3, 0.4) has length 0.5, so the body moves at 0.5 * 8 = 4.
    c->MoveCharacter(d);
    EXPECT_NEAR(glm::length(c->rb->velocity()), glm::length(d) * 8.0f, 1e-3f);
}

// A half-pressed stick keeps its length, so (0.3, 0.4) is not stretched to (0.6, 0.8). Only a
// longer one is cut to 1: (1, 1) becomes the diagonal. A stun gives zero whatever the stick says.
INSTANTIATE_TEST_SUITE_P(Touch, JoystickDirections,
                         ::testing::Values(StickCase{{0.3f, 0.4f}, false, vec3(0.3f, 0, 0.4f)},
                                           StickCase{{1, 1}, false, vec3(kDiag, 0, kDiag)},
                                           StickCase{{-1, 0}, false, vec3(-1, 0, 0)},
                                           StickCase{{0.3f, 0.4f}, true, vec3(0)}));

TEST_F(KittenTest, TouchModeIgnoresTheKeysAndShowsItsControls) {
    StaticValues::mobile = true;
    GameObject* stick = make("StickPanel");
    Controller* c = kitten();
    // The list must be filled before the first step, in which the controller shows or hides its
    // entries.
    c->mobilecontrollers.push_back(stick);
    steps(1);
    EXPECT_TRUE(stick->activeSelf());
    press(Key::W);
    steps(1);
    EXPECT_EQ(c->GetInputDirection(), vec3(0)) << "no joystick, no keys in touch mode";
}

TEST_F(KittenTest, KeyboardModeHidesTheOnScreenControls) {
    GameObject* stick = make("StickPanel");
    Controller* c = kitten();
    c->mobilecontrollers.push_back(stick);
    steps(1);
    EXPECT_FALSE(stick->activeSelf());
}

TEST_F(KittenTest, MoveSpeedComesFromTheSpeedLevel) {
    // The speed is 5 plus the level: level 3 gives 8, level 5 gives 10 and level 0 gives 5.
    for (auto [level, speed] : {std::pair{3, 8.0f}, {5, 10.0f}, {0, 5.0f}}) {
        StaticValues::Speed = level;
        Controller* c = kitten();
        EXPECT_EQ(c->moveSpeed, 7) << "the default until the first frame";
        steps(1);
        EXPECT_EQ(c->moveSpeed, speed) << "speed level " << level;
        engine->destroy(c->gameObject());
    }
}

TEST_F(KittenTest, SmoothingReachesTheInputWithinTwoSteps) {
    floor();
    Controller* c = kitten();
    steps(1);
    // currentMove goes from 0 to 0.8 in the first call. The second would carry it to 1.6 but stops
    // exactly at the input, and the velocity is then 1 * 8.
    c->MoveCharacter(vec3(0, 0, 1));
    EXPECT_NEAR(c->currentMove.z, 0.8f, 1e-5f) << "40 per second for one 0.02 s step";
    c->MoveCharacter(vec3(0, 0, 1));
    EXPECT_EQ(c->currentMove, vec3(0, 0, 1));
    EXPECT_NEAR(c->rb->velocity().z, 8, 1e-4f);
}

// A gap of 0.05 still counts as standing and gives no vertical speed. At height 2 one step adds 2
// * 0.02 = 0.04 downwards.
TEST_F(KittenTest, GroundedKittenHasNoVerticalSpeedAndAnAirborneOneSinksSlowly) {
    struct Case {
        float height;
        float vy;
    };
    for (Case k : {Case{0, 0}, Case{0.05f, 0}, Case{2, -2 * 0.02f}}) {
        engine::Statics::resetAll();
        GameObject* f = floor();
        Controller* c = kitten(vec3(0, k.height, 0));
        steps(1);
        c->MoveCharacter(vec3(0));
        EXPECT_FLOAT_EQ(c->rb->velocity().y, k.vy) << "at height " << k.height;
        EXPECT_EQ(c->IsGrounded(), k.vy == 0);
        engine->destroy(c->gameObject());
        engine->destroy(f);
        // The step lets the old kitten and floor go before the next round builds its own, so the
        // probes cannot hit the previous floor.
        steps(1);
    }
}

TEST_F(KittenTest, GroundProbesReachHalfAUnitAround) {
    // A narrow ledge only under the probe behind the kitten still holds it.
    GameObject* ledge = object("Ledge", vec3(0, -0.5f, -0.5f));
    // The box reaches from -0.6 to -0.4 in z and its top lies at height 0, level with the kitten's
    // feet, so only a probe half a unit behind the centre meets it.
    ledge->addComponent<BoxCollider>()->size = vec3(0.2f, 1, 0.2f);
    Controller* c = kitten(vec3(0, 0, 0));
    steps(1);
    EXPECT_TRUE(c->IsGrounded());
    c->transform()->setPosition(vec3(0, 0, 0.5f));
    // No step runs between the move and the probe, so the physics world has to be given the new
    // position by hand.
    world.syncTransforms();
    EXPECT_FALSE(c->IsGrounded()) << "the ledge is now 1 unit behind: no probe reaches it";
}

TEST_F(KittenTest, FacingFollowsTheMoveAndStaysWhenInputStops) {
    floor();
    Controller* c = kitten();
    steps(1);
    press(Key::D);
    // The quarter turn needs 90 / 150 = 0.6 s, which leaves some time to settle.
    run(1.0, 0.02);
    EXPECT_NEAR(c->currentFace.x, 1, 1e-5f);
    EXPECT_NEAR(c->transform()->forward().x, 1, 1e-3f) << "turned at 150 deg/s: 90 deg take 0.6 s";
    release(Key::D);
    run(0.5, 0.02);
    // The move falls to zero while the facing is kept apart from it; deriving the facing from a
    // zero move would lose the direction.
    EXPECT_EQ(c->currentMove, vec3(0));
    EXPECT_NEAR(c->currentFace.x, 1, 1e-5f) << "does not turn back";
    EXPECT_NEAR(c->transform()->forward().x, 1, 1e-3f);
}

TEST_F(KittenTest, TurningIsLimitedToTheRotateSpeed) {
    floor();
    Controller* c = kitten();
    steps(1);
    // The target facing is set by hand, 90 degrees from the start, so one call is bound to hit the
    // limit of 150 * 0.02 = 3 degrees.
    c->currentFace = vec3(1, 0, 0);
    c->RotateCharacter();
    EXPECT_NEAR(angleBetween(c->transform()->forward(), vec3(0, 0, 1)), 150 * 0.02f, 1e-2f);
}

TEST_F(KittenTest, AnimationParametersFollowTheUnsmoothedInput) {
    floor();
    steps(1);
    kitten();
    steps(1);
    press(Key::W);
    press(Key::D);
    steps(1);
    // One step of smoothing covers at most 0.8 of the way, so the full diagonal after a single
    // step shows that the animator gets the raw input. The exact 0 one step after the release
    // shows the same.
    EXPECT_NEAR(animator->getFloat("forward"), kDiag, 1e-4f);
    EXPECT_NEAR(animator->getFloat("right"), kDiag, 1e-4f);
    EXPECT_TRUE(animator->getBool("Move"));
    EXPECT_TRUE(animator->getBool("Run"));
    release(Key::W);
    release(Key::D);
    steps(1);
    EXPECT_EQ(animator->getFloat("forward"), 0);
    EXPECT_FALSE(animator->getBool("Move"));
}

TEST_F(KittenTest, DeadKittenIsLeftAlone) {
    floor();
    // The kitten starts well above the floor, so no contact can slow the sideways speed that is
    // checked below.
    Controller* c = kitten(vec3(0, 2, 0));
    steps(1);
    c->dead = true;
    c->rb->setVelocity(vec3(1, 0, 0));
    // W asks for movement along z, so a controller still at work would replace the x speed of 1
    // with 0.
    press(Key::W);
    steps(1);
    EXPECT_FALSE(animator->getBool("Move"));
    EXPECT_NEAR(c->rb->velocity().x, 1, 1e-4f) << "the controller set no velocity";
}

TEST_F(KittenTest, MouseReleasesFireThePawsUnlessStunned) {
    for (bool stunned : {false, true}) {
        engine::Statics::resetAll();
        StaticValues::mobile = false;
        Controller* c = kitten();
        steps(1);
        c->moveStan = stunned;
        engine->pendingInput().push(InputEvent::mouseDown(MouseButton::Left, {10, 10}));
        engine->pendingInput().push(InputEvent::mouseDown(MouseButton::Right, {10, 10}));
        // The buttons must be seen as down in an earlier step, so that what follows is a real
        // release.
        steps(1);
        engine->pendingInput().push(InputEvent::mouseUp(MouseButton::Left, {10, 10}));
        engine->pendingInput().push(InputEvent::mouseUp(MouseButton::Right, {10, 10}));
        frames(1, 0.005);  // a frame without a physics step: the release waits for the next step
        EXPECT_FALSE(animator->getTrigger("PawL"));
        frames(1, 0.02);
        // The release seen in the short frame is kept until this physics step; a stun drops it.
        EXPECT_EQ(animator->getTrigger("PawL"), !stunned);
        EXPECT_EQ(animator->getTrigger("PawR"), !stunned);
        // Lifting the stun here also shows that a release made during it is not saved up and fired
        // afterwards.
        c->moveStan = false;
        animator->resetTrigger("PawL");
        steps(2);
        EXPECT_FALSE(animator->getTrigger("PawL")) << "one release fires once";
        engine->destroy(c->gameObject());
        steps(1);
    }
}

TEST_F(KittenTest, CarHitsStunForTwoSecondsAndHitsDuringTheStunDoNothing) {
    floor();
    Controller* c = kitten();
    steps(1);
    ASSERT_EQ(health->hp, 3);
    // Hits at 0 s, 1 s and 2.5 s.
    c->carDamage();
    EXPECT_TRUE(c->moveStan);
    EXPECT_TRUE(animator->getTrigger("car"));
    EXPECT_EQ(health->hp, 2);
    run(1.0, 0.02);
    c->carDamage();
    EXPECT_EQ(health->hp, 2) << "still stunned";
    // This makes 1.96 s since the first hit, still within the stun, and the next run makes 2.02 s.
    // The hit at 1 s therefore neither cost health nor started the two seconds again, which would
    // have lasted to 3 s.
    run(0.96, 0.02);
    EXPECT_TRUE(c->moveStan);
    run(0.06, 0.02);
    EXPECT_FALSE(c->moveStan) << "the stun ends 2 s after the first hit";
    run(0.48, 0.02);
    c->carDamage();
    EXPECT_EQ(health->hp, 1);
    EXPECT_TRUE(c->moveStan);
}

TEST_F(KittenTest, StunnedKittenStopsAndKeepsItsFacing) {
    floor();
    Controller* c = kitten();
    steps(1);
    press(Key::A);
    // Half a second is enough for the move and the facing to reach -x. The key stays held, so the
    // stop comes from the stun and not from a release.
    run(0.5, 0.02);
    c->carDamage();
    // The smoothing needs two steps to stop from full speed: 1 to 0.2, then to 0.
    steps(2);
    EXPECT_EQ(c->currentMove, vec3(0));
    EXPECT_NEAR(c->rb->velocity().x, 0, 1e-4f);
    EXPECT_NEAR(c->currentFace.x, -1, 1e-5f);
}

}  // namespace
