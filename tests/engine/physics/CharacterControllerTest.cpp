// The character controller: walking on flat ground, against a wall, off a
// ledge, up a step, against a steep slope, and ceilings.

#include "PhysicsFixture.h"

using namespace engine;

namespace {

// Drives a CharacterController through small scenes and checks where its feet end up, whether it
// is grounded and which sides report contact. walk() is the loop behind most tests: it updates the
// vertical speed from the grounded state of the last move, makes one move() and then runs one
// physics step. That vertical speed belongs to the fixture and carries over between walks, so most
// tests first walk in place for a few frames to settle the runner on the ground.
class CharacterControllerTest : public test::PhysicsTest {
protected:
    // A runner standing with its feet at (x, y, z): capsule of radius 0.3 and height 1.8.
    CharacterController* runner(vec3 feet) {
        // The object's position is at the feet: with the centre at 0.9, half the height, the
        // capsule reaches from 0 to 1.8 above it.
        GameObject* go = object("Runner", feet);
        auto* cc = go->addComponent<CharacterController>();
        cc->center = vec3(0, 0.9f, 0);
        cc->radius = 0.3f;
        cc->height = 1.8f;
        return cc;
    }
    vec3 feet(const CharacterController* cc) const { return cc->transform()->position(); }
    // Moves n frames with the runner game's gravity (a vertical speed kept
    // at -2 while grounded) and a steady horizontal speed.
    void walk(CharacterController* cc, vec3 horizontal, int n, float gravity = -20) {
        // The length of the fixed step that steps(1) runs, so 50 rounds make a second and 10 m/s
        // covers 10 metres in them.
        const float dt = 0.02f;
        for (int i = 0; i < n; ++i) {
            // In the air the speed grows by 0.4 m/s a frame. On the ground a falling speed is
            // reset to -2, so each move still presses 0.04 m downwards and meets the floor again;
            // an upward speed is left alone.
            if (!cc->isGrounded()) vertical += gravity * dt;
            else if (vertical < 0) vertical = -2;
            cc->move(horizontal * dt + vec3(0, vertical * dt, 0));
            steps(1);
        }
    }
    float vertical = 0;  // m/s
};

TEST_F(CharacterControllerTest, WalksOnFlatGroundAndStaysGrounded) {
    floor();
    CharacterController* cc = runner(vec3(0, 0.5f, 0));
    walk(cc, vec3(0), 30);
    EXPECT_TRUE(cc->isGrounded()) << "fell the half metre onto the floor";
    EXPECT_NEAR(feet(cc).y, 0, 0.05f);

    walk(cc, vec3(0, 0, 10), 50);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(feet(cc).z, 10, 1e-3f);
    EXPECT_NEAR(feet(cc).x, 0, 1e-4f);
    EXPECT_NEAR(feet(cc).y, 0, 0.05f);
    EXPECT_NEAR(cc->velocity().z, 10, 1e-2f);
    // Compared as a whole, not bit by bit: a side contact on flat ground would fail too.
    EXPECT_EQ(cc->collisionFlags(), CollisionBelow);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallAndStopsAtIt) {
    floor();
    GameObject* wall = object("Wall", vec3(0, 1.5f, 3));
    box(wall, vec3(20, 3, 1));  // its face at z = 2.5
    CharacterController* cc = runner(vec3(0, 0, 0));
    walk(cc, vec3(0), 2);

    // Straight at it: stops a skin away from the face.
    walk(cc, vec3(0, 0, 5), 40);
    // Unhindered, 40 frames at 5 m/s would carry it 4 metres, through the wall. The centre has to
    // stop one radius short of the face, at 2.2.
    EXPECT_NEAR(feet(cc).z, 2.5f - 0.3f, cc->skinWidth + 1e-3f);
    EXPECT_TRUE(cc->collisionFlags() & CollisionSides);
    EXPECT_TRUE(cc->isGrounded());

    // At an angle: the part along the wall is kept.
    const float z = feet(cc).z;
    walk(cc, vec3(3, 0, 3), 50);
    // 50 frames at 3 m/s along x make 3 metres, so touching the wall costs no speed along it.
    EXPECT_NEAR(feet(cc).x, 3, 0.01f);
    EXPECT_NEAR(feet(cc).z, z, 0.01f);
}

TEST_F(CharacterControllerTest, WalksOffALedgeAndFalls) {
    GameObject* ledge = object("Ledge", vec3(0, -0.5f, 0));
    box(ledge, vec3(4, 1, 4));  // top at 0, edge at z = 2
    floor(-5, "Pit");
    CharacterController* cc = runner(vec3(0, 0, 0));
    walk(cc, vec3(0), 2);
    ASSERT_TRUE(cc->isGrounded());

    bool leftLedge = false;
    // One frame at a time, 0.08 m each, so that the position read below is that of the first frame
    // without ground. 30 frames allow 2.4 m.
    for (int i = 0; i < 30 && !leftLedge; ++i) {
        walk(cc, vec3(0, 0, 4), 1);
        leftLedge = !cc->isGrounded();
    }
    ASSERT_TRUE(leftLedge);
    EXPECT_GT(feet(cc).z, 2) << "only once past the edge, radius and all";
    // The edge plus the radius is 2.3, and one more frame takes it to 2.38 at most.
    EXPECT_LT(feet(cc).z, 2.4f);
    // Falling 5 metres at 20 m/s² takes about 0.7 s; 60 frames are 1.2 s.
    walk(cc, vec3(0), 60);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(feet(cc).y, -5, 0.05f);
}

TEST_F(CharacterControllerTest, StepOffsetDecidesWhatItClimbs) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    // runner() leaves the step offset at its default, which has to lie between these two heights.
    for (const Case c : {Case{0.2f, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.stepHeight);
        floor();
        GameObject* step = object("Step", vec3(0, c.stepHeight / 2, 4));
        box(step, vec3(10, c.stepHeight, 4));  // from z = 2 to 6
        CharacterController* cc = runner(vec3(0, 0, 0));
        walk(cc, vec3(0), 2);
        // 3 metres of travel, enough to pass the step's face at z = 2 and stand well onto it.
        walk(cc, vec3(0, 0, 5), 30);
        if (c.climbs) {
            EXPECT_GT(feet(cc).z, 2.5f);
            EXPECT_NEAR(feet(cc).y, c.stepHeight, 0.05f);
            EXPECT_TRUE(cc->isGrounded());
        } else {
            EXPECT_LT(feet(cc).z, 2);
            EXPECT_NEAR(feet(cc).y, 0, 0.05f);
        }
        // Ends this case's scene, so that the next floor, step and runner do not share the world
        // with these.
        engine->shutdown();
    }
}

TEST_F(CharacterControllerTest, SlopeLimitDecidesWhatItWalksUp) {
    struct Case {
        float degrees;
        bool walksUp;
    };
    for (const Case c : {Case{30, true}, Case{60, false}}) {
        SCOPED_TRACE(c.degrees);
        floor();
        // A ramp rising towards +z from z = 2.
        GameObject* ramp = object("Ramp", vec3(0));
        ramp->transform().setEulerAngles(vec3(-c.degrees, 0, 0));
        const vec3 along = ramp->transform().forward();
        // The box is centred on its origin. Going half its length up the slope and half its
        // thickness back along its normal puts the lower edge of its top face exactly at z = 2, y
        // = 0.
        ramp->transform().setPosition(vec3(0, 0, 2) + along * 5.f - ramp->transform().up() * 0.5f);
        box(ramp, vec3(10, 1, 10));
        CharacterController* cc = runner(vec3(0, 0, 0));
        walk(cc, vec3(0), 2);
        walk(cc, vec3(0, 0, 3), 100);
        if (c.walksUp) {
            EXPECT_GT(feet(cc).z, 5.5f);
            // The ramp starts at z = 2, so at z = 6 on the 30 degree slope the surface is 4 *
            // tan(30°), about 2.31 high.
            EXPECT_NEAR(feet(cc).y, (feet(cc).z - 2) * std::tan(glm::radians(c.degrees)), 0.1f) << "on the surface";
        } else {
            EXPECT_LT(feet(cc).z, 2.1f);
            EXPECT_LT(feet(cc).y, 0.5f);
        }
        engine->shutdown();
    }
}

TEST_F(CharacterControllerTest, JumpStopsAtACeiling) {
    floor();
    GameObject* roof = object("Roof", vec3(0, 3.5f, 0));
    box(roof, vec3(10, 1, 10));  // underside at 3
    CharacterController* cc = runner(vec3(0, 0, 0));
    walk(cc, vec3(0), 2);
    // A single move of 2 metres, while the head at 1.8 has just 1.2 up to the roof. The feet have
    // to end at 1.2.
    const uint8_t flags = cc->move(vec3(0, 2, 0));
    EXPECT_TRUE(flags & CollisionAbove);
    EXPECT_NEAR(feet(cc).y, 3 - 1.8f, cc->skinWidth + 1e-3f);
    EXPECT_FALSE(cc->isGrounded());
}

TEST_F(CharacterControllerTest, PushedOutOfABodyThatMovedIntoIt) {
    floor();
    CharacterController* cc = runner(vec3(0, 0, 0));
    walk(cc, vec3(0), 2);
    // The crate covers x from 0.2 to 0.8 and the runner reaches to 0.3, so they overlap by 0.1.
    GameObject* crate = object("Crate", vec3(0.5f, 0.9f, 0));
    box(crate, vec3(0.6f, 1.8f, 2));
    body(crate, true);
    steps(1);
    // Even a move of nothing has to resolve the overlap; the centre ends at -0.1 or further left.
    cc->move(vec3(0));
    EXPECT_LT(feet(cc).x, 0.5f - 0.3f - 0.3f + 1e-3f) << "out of the crate's left face";
}

TEST_F(CharacterControllerTest, WithoutAWorldItMovesFreely) {
    // An engine without a PhysicsWorld: the move is applied in full, with no contact and no
    // ground.
    Engine bare;
    bare.log().clearSinks();
    GameObject* go = bare.activeScene().createObject("Runner");
    auto* cc = go->addComponent<CharacterController>();
    EXPECT_EQ(cc->move(vec3(1, -1, 0)), CollisionNone);
    EXPECT_EQ(go->transform().position(), vec3(1, -1, 0));
    EXPECT_FALSE(cc->isGrounded());
}

}  // namespace
