// Solid contacts and rigid body motion: collision enter with the other
// object, its tag and contacts; impulses, forces, gravity, constraints,
// kinematic bodies and teleports.

#include "PhysicsFixture.h"

#include <limits>

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Builds small scenes of colliders and bodies, runs fixed steps of 0.02 s and compares velocities,
// positions and collision callbacks with values worked out by hand. The journal is shared by the
// recorders a test attaches, so it shows the order of callbacks across objects, while each
// recorder also keeps the collisions it received. Values written to a body's fields reach physics
// in a step, which is why several tests run one between setting up a body and pushing it.
class CollisionTest : public test::PhysicsTest {};

TEST_F(CollisionTest, LandingReportsTheOtherObjectItsTagAndContacts) {
    GameObject* ground = floor();
    ground->setTag("Ground");
    auto* groundLog = record(ground);
    GameObject* crate = object("Crate", vec3(0, 1, 0));
    crate->setTag("Player");
    box(crate, vec3(0.5f));
    body(crate);
    auto* crateLog = record(crate);

    // The crate's underside starts at 0.75 and lands after about 0.4 s, some 20 steps. The
    // remaining steps let it rest, during which no second enter may be reported.
    steps(60);
    EXPECT_EQ(journal, (Journal{"Floor.collide(Crate)", "Crate.collide(Floor)"})) << "one enter, while it rests";

    ASSERT_EQ(groundLog->collisions.size(), 1u);
    const Collision& seenByGround = groundLog->collisions[0];
    EXPECT_TRUE(seenByGround.gameObject->compareTag("Player"));
    // The body comes with the collision, and from it the object that owns it.
    EXPECT_EQ(seenByGround.rigidbody->gameObject(), crate);
    ASSERT_FALSE(seenByGround.contacts.empty());
    for (const ContactPoint& p : seenByGround.contacts) {
        EXPECT_NEAR(p.normal.y, -1, 1e-3f) << "from the crate towards the floor";
        EXPECT_NEAR(p.point.y, 0, 0.05f);
    }
    // Falling, the crate came at the floor from above; the crate saw the floor coming up.
    EXPECT_LT(seenByGround.relativeVelocity.y, -1);

    ASSERT_EQ(crateLog->collisions.size(), 1u);
    const Collision& seenByCrate = crateLog->collisions[0];
    EXPECT_TRUE(seenByCrate.gameObject->compareTag("Ground"));
    // The floor is a collider without a body, so there is none to report.
    EXPECT_FALSE(seenByCrate.rigidbody);
    EXPECT_NEAR(seenByCrate.contacts[0].normal.y, 1, 1e-3f);
    // Exactly opposite, not nearly: both objects are told of the same contact, each from its own
    // side.
    EXPECT_EQ(seenByCrate.relativeVelocity, -seenByGround.relativeVelocity);
    // An edge of 0.5 resting on the floor puts the centre at 0.25.
    EXPECT_NEAR(crate->transform().position().y, 0.25f, 0.02f);
}

TEST_F(CollisionTest, ChildColliderOfABodyReportsToBothObjects) {
    floor();
    GameObject* cart = object("Cart", vec3(0, 1, 0));
    body(cart);
    record(cart);
    GameObject* wheel = object("Wheel", vec3(0, 1, 0), &cart->transform());
    sphere(wheel, 0.3f);
    record(wheel);
    steps(60);
    // The wheel has the collider and the cart has the body. One contact is reported to both, the
    // body's object first.
    EXPECT_EQ(journal, (Journal{"Cart.collide(Floor)", "Wheel.collide(Floor)"}));
}

TEST_F(CollisionTest, ImpulseChangesVelocityByItOverMass) {
    struct Case {
        float mass;
        ForceMode mode;
        vec3 push;
        vec3 expected;
    };
    // An impulse is divided by the mass: (24, 12, 0) on 4 kg gives (6, 3, 0). A velocity change is
    // not, so 5 stays 5 at the same mass.
    const Case cases[] = {
        {1, ForceMode::Impulse, vec3(24, 12, 0), vec3(24, 12, 0)},
        {4, ForceMode::Impulse, vec3(24, 12, 0), vec3(6, 3, 0)},
        {4, ForceMode::VelocityChange, vec3(0, 0, 5), vec3(0, 0, 5)},
    };
    for (const Case& c : cases) {
        GameObject* go = object("Prop", vec3(0, 5, 0));
        sphere(go);
        // Without gravity, so that the velocity read below holds nothing but the push.
        Rigidbody* rb = body(go, false, false);
        rb->mass = c.mass;
        steps(1);  // settings reach physics
        rb->addForce(c.push, c.mode);
        // Read with no step in between: both modes act on the velocity at once.
        const vec3 v = rb->velocity();
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
        // Removed, with a step to let it go, because the next prop appears in the same place and
        // would collide with it.
        engine->destroy(go);
        steps(1);
    }
}

TEST_F(CollisionTest, ForceAndGravityActOverSteps) {
    GameObject* a = object("Falling", vec3(0, 10, 0));
    sphere(a);
    Rigidbody* falling = body(a);
    GameObject* b = object("Pushed", vec3(5, 10, 0));
    sphere(b);
    Rigidbody* pushed = body(b, false, false);
    pushed->mass = 2;
    steps(1);
    pushed->addForce(vec3(10, 0, 0));  // 5 m/s^2 for one step
    // Together with the first step this makes 50 steps, one second of falling: -9.81 m/s.
    steps(49);
    EXPECT_NEAR(falling->velocity().y, -9.81f * 50 * 0.02f, 0.01f);
    // 10 N on 2 kg for a single step gives 5 * 0.02 = 0.1 m/s. Were the force kept for later
    // steps, the speed would go on growing.
    EXPECT_NEAR(pushed->velocity().x, 5 * 0.02f, 1e-4f);
    EXPECT_NEAR(pushed->velocity().y, 0, 1e-6f);
    EXPECT_NEAR(b->transform().position().y, 10, 1e-6f);
}

TEST_F(CollisionTest, ConstraintsFreezeAxes) {
    GameObject* go = object("Kitten", vec3(0, 3, 0));
    box(go);
    Rigidbody* rb = body(go);
    rb->constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY;
    // Lets the constraints reach physics before the velocities that they have to hold back.
    steps(1);
    rb->setVelocity(vec3(1, 5, 0));
    rb->setAngularVelocity(vec3(3, 3, 3));
    steps(10);
    EXPECT_NEAR(go->transform().position().y, 3, 1e-5f);
    // The free axis still moves: 1 m/s over 10 steps of 0.02 s.
    EXPECT_NEAR(go->transform().position().x, 0.2f, 1e-3f);
    EXPECT_LT(angleBetween(go->transform().rotation(), quat(1, 0, 0, 0)), 1e-3f);
}

TEST_F(CollisionTest, SettingVelocityEachStepDrivesTheBody) {
    // The way the kitten is driven: its velocity replaced every step, rotation locked.
    floor();
    GameObject* go = object("Kitten", vec3(0, 0.5f, 0));
    box(go);
    Rigidbody* rb = body(go);
    rb->constraints = RigidbodyConstraints::FreezeRotation;
    // Sets the velocity before each physics step, so whatever friction took in the last one is
    // made good.
    struct Driver : Component {
        Rigidbody* rb;
        void fixedUpdate() override { rb->setVelocity(vec3(0, 0, 8)); }
    };
    go->addComponent<Driver>()->rb = rb;
    steps(51);  // the driver starts with the first frame's step: 51 x 0.16 m
    EXPECT_NEAR(go->transform().position().z, 8.16f, 0.1f) << "less the floor's friction within each step";
    EXPECT_NEAR(go->transform().position().y, 0.5f, 0.02f);
}

TEST_F(CollisionTest, KinematicBodyIgnoresForcesAndPushesOthers) {
    floor();
    GameObject* pusher = object("Pusher", vec3(-2, 0.5f, 0));
    box(pusher);
    Rigidbody* kin = body(pusher, true);
    GameObject* crate = object("Crate", vec3(0, 0.5f, 0));
    box(crate);
    body(crate);
    record(crate);
    steps(2);
    // An impulse this large would show at once in the velocity if the kinematic body took it.
    kin->addForce(vec3(1000, 0, 0), ForceMode::Impulse);
    EXPECT_EQ(kin->velocity(), vec3(0));
    for (int i = 0; i < 40; ++i) {
        // 40 moves of 0.05 m take the pusher from x = -2 to 0. Its right face is then at 0.5, and
        // the crate, also 1 wide, has its centre at about 1.
        kin->movePosition(pusher->transform().position() + vec3(0.05f, 0, 0));
        steps(1);
    }
    EXPECT_NEAR(pusher->transform().position().x, 0, 1e-4f);
    EXPECT_GT(crate->transform().position().x, 0.9f) << "pushed ahead of the mover";
    // Searched for rather than compared with the whole journal, since the crate also touches the
    // floor.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Crate.collide(Pusher)"), journal.end());
}

TEST_F(CollisionTest, TeleportKeepsVelocity) {
    GameObject* go = object("Ball", vec3(0, 10, 0));
    sphere(go);
    Rigidbody* rb = body(go, false, false);
    steps(1);
    rb->setVelocity(vec3(1, 0, 0));
    // Moves the transform, not the body. The next step has to take over the new place and go on
    // from there at the old speed: 50 + 1 * 0.02.
    go->transform().setPosition(vec3(50, 10, 0));
    steps(1);
    EXPECT_NEAR(go->transform().position().x, 50.02f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);
}

TEST_F(CollisionTest, DisabledBodyLeavesItsCollidersStatic) {
    GameObject* go = object("Crate", vec3(0, 5, 0));
    box(go);
    Rigidbody* rb = body(go);
    steps(10);
    const float y = go->transform().position().y;
    EXPECT_LT(y, 5);
    rb->setEnabled(false);
    steps(10);
    // Exactly equal: with its body disabled the crate may not drift at all.
    EXPECT_EQ(go->transform().position().y, y);
    ASSERT_TRUE(world.raycast(vec3(0, 10, 0), -kUp));
    // The ray still hits the crate, so the collider stays in the world; it merely belongs to no
    // body now.
    EXPECT_FALSE(world.raycast(vec3(0, 10, 0), -kUp)->rigidbody);
    rb->setEnabled(true);
    steps(1);
    // Enabled again, the body falls on from where it stood, within a single step.
    EXPECT_LT(go->transform().position().y, y);
    EXPECT_EQ(world.raycast(vec3(0, 10, 0), -kUp)->rigidbody.get(), rb);
}

TEST_F(CollisionTest, BadMassIsReportedOnce) {
    GameObject* go = object("Ghost", vec3(0));
    sphere(go);
    Rigidbody* rb = go->addComponent<Rigidbody>();
    // The value stays bad through all three steps, yet one warning is allowed, not one per step.
    rb->mass = 0;
    steps(3);
    EXPECT_EQ(logs->count(LogLevel::Warning), 1u);
    EXPECT_TRUE(logs->contains(LogLevel::Warning, "Rigidbody on Ghost: mass 0 is not a positive number; using 0.001 kg"));
}

TEST_F(CollisionTest, MissingServiceWarnsOncePerComponent) {
    // An engine without a PhysicsWorld, with its own sink because the fixture's log belongs to
    // another engine.
    Engine bare;
    auto sink = std::make_shared<CaptureSink>();
    bare.log().clearSinks();
    bare.log().addSink(sink);
    GameObject* go = bare.activeScene().createObject("Crate");
    go->addComponent<BoxCollider>();
    Rigidbody* rb = go->addComponent<Rigidbody>();
    // Switching the object off and on makes its components look for physics again. The count stays
    // at two, one for the collider and one for the body.
    go->setActive(false);
    go->setActive(true);
    EXPECT_EQ(sink->count(LogLevel::Warning), 2u);
    rb->addForce(vec3(2, 0, 0), ForceMode::Impulse);
    // Even with no world to simulate in, the body keeps a velocity that impulses change.
    EXPECT_EQ(rb->velocity(), vec3(2, 0, 0));
}

TEST_F(CollisionTest, SwitchingKinematicOnAndOff) {
    GameObject* go = object("Crate", vec3(0, 5, 0));
    box(go);
    Rigidbody* rb = body(go, true);
    steps(10);
    EXPECT_EQ(go->transform().position().y, 5) << "kinematic: gravity does not move it";
    rb->isKinematic = false;
    steps(10);
    // Ten steps are 0.2 s of falling, about 0.2 m.
    EXPECT_LT(go->transform().position().y, 4.9f);
    rb->isKinematic = true;
    // Read before the steps that follow, so the body has to stop where it is, without falling on
    // at its last speed.
    const float y = go->transform().position().y;
    steps(10);
    EXPECT_EQ(go->transform().position().y, y);
}

TEST_F(CollisionTest, NotFinitePoseIsReportedAndTheLastOneKept) {
    GameObject* wall = object("Wall", vec3(0, 0, 5));
    box(wall);
    GameObject* ball = object("Ball", vec3(3, 0, 0));
    sphere(ball);
    body(ball, false, false);
    steps(1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The wall is a bare collider and the ball has a body, so both ways of passing a pose to
    // physics are covered. One bad coordinate is enough to refuse it.
    wall->transform().setPosition(vec3(nan, 0, 5));
    ball->transform().setPosition(vec3(nan));
    steps(3);
    // One warning for each object, although the poses stay bad for three steps.
    EXPECT_EQ(logs->count(LogLevel::Warning), 2u);
    EXPECT_TRUE(logs->contains(LogLevel::Warning,
                               "BoxCollider on Wall: its position or rotation is not a finite number; physics keeps its last pose"));
    EXPECT_TRUE(world.raycast(vec3(0), kForward)) << "still where it was";
    // A finite position is taken up again: the near face is at 8 - 0.5.
    wall->transform().setPosition(vec3(0, 0, 8));
    steps(1);
    EXPECT_NEAR(world.raycast(vec3(0), kForward)->distance, 7.5f, 1e-4f);
}

}  // namespace
