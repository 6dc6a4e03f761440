// Trigger volumes: enter and exit across steps for a falling body, a
// kinematic mover moved by code and a character controller; which pairs
// report; colliders that leave the world during an event.

#include "PhysicsFixture.h"

#include <algorithm>
#include <iterator>

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

class TriggerTest : public test::PhysicsTest {
protected:
    Journal take() {
        Journal out;
        out.swap(journal);
        return out;
    }
};

TEST_F(TriggerTest, FallingBodyEntersAndLeavesAVolume) {
    GameObject* volume = object("Volume", vec3(0, 0, 0));
    box(volume, vec3(2, 1, 2), true);
    record(volume);
    GameObject* ball = object("Ball", vec3(0, 2, 0));
    sphere(ball, 0.25f);
    body(ball);
    record(ball);

    // Falling from 2 m the ball meets the volume's top (y 0.5) after about
    // 0.55 s and leaves its bottom (y -0.5) after about 0.7 s.
    int enteredAt = -1, leftAt = -1;
    for (int i = 1; i <= 60 && leftAt < 0; ++i) {
        steps(1);
        Journal j = take();
        if (j == Journal{"Volume.enter(Ball)", "Ball.enter(Volume)"}) enteredAt = i;
        else if (j == Journal{"Volume.exit(Ball)", "Ball.exit(Volume)"}) leftAt = i;
        else ASSERT_TRUE(j.empty()) << "step " << i << ": " << j.front();
    }
    EXPECT_GE(enteredAt, 26);
    EXPECT_LE(enteredAt, 30);
    EXPECT_GT(leftAt, enteredAt);
    EXPECT_LE(leftAt, 38);
}

TEST_F(TriggerTest, KinematicMoverMovedByCodeEntersAndLeaves) {
    GameObject* volume = object("Volume", vec3(0, 0, 0));
    box(volume, vec3(1), true);
    record(volume);
    GameObject* mover = object("Mover", vec3(-3, 0, 0));
    box(mover, vec3(0.5f));
    body(mover, true);
    record(mover);

    steps(2);
    EXPECT_TRUE(take().empty());
    mover->transform().setPosition(vec3(0.2f, 0, 0));
    steps(1);
    EXPECT_EQ(take(), (Journal{"Volume.enter(Mover)", "Mover.enter(Volume)"}));
    steps(3);
    EXPECT_TRUE(take().empty()) << "staying inside reports nothing";
    mover->transform().setPosition(vec3(3, 0, 0));
    steps(1);
    EXPECT_EQ(take(), (Journal{"Volume.exit(Mover)", "Mover.exit(Volume)"}));
}

TEST_F(TriggerTest, StaticColliderMovedByCodeIsNotAnEventSource) {
    // Neither side has a body: a moved static box passes a static volume unnoticed.
    GameObject* volume = object("Volume", vec3(0, 0, 0));
    box(volume, vec3(1), true);
    record(volume);
    GameObject* crate = object("Crate", vec3(-3, 0, 0));
    box(crate);
    steps(1);
    crate->transform().setPosition(vec3(0));
    steps(2);
    EXPECT_TRUE(take().empty());
    // Adding a kinematic body makes it one.
    body(crate, true);
    steps(1);
    EXPECT_EQ(take(), Journal{"Volume.enter(Crate)"});
}

TEST_F(TriggerTest, CharacterControllerEntersLikeABody) {
    floor();
    GameObject* volume = object("Volume", vec3(3, 1, 0));
    box(volume, vec3(1, 2, 1), true);
    record(volume);
    GameObject* runner = object("Runner", vec3(0, 0, 0));
    auto* cc = runner->addComponent<CharacterController>();
    cc->center = vec3(0, 1, 0);
    cc->radius = 0.3f;
    cc->height = 1.8f;
    record(runner);

    for (int i = 0; i < 10; ++i) {
        cc->move(vec3(0.3f, -0.05f, 0));
        steps(1);
    }
    // It lands on the floor with the first move, then walks into the volume.
    EXPECT_EQ(take(), (Journal{"Runner.collide(Floor)", "Volume.enter(Runner)", "Runner.enter(Volume)"}));
    for (int i = 0; i < 10; ++i) {
        cc->move(vec3(0.3f, -0.05f, 0));
        steps(1);
    }
    EXPECT_EQ(take(), (Journal{"Volume.exit(Runner)", "Runner.exit(Volume)"}));
}

TEST_F(TriggerTest, ChildTriggerOfABodyTellsTheBodyObjectToo) {
    GameObject* kitten = object("Kitten", vec3(-3, 0, 0));
    body(kitten, true);
    record(kitten);
    GameObject* whiskers = object("Whiskers", vec3(-3, 0, 0), &kitten->transform());
    sphere(whiskers, 0.5f, true);
    record(whiskers);
    GameObject* rat = object("Rat", vec3(0, 0, 0));
    box(rat, vec3(0.5f));
    record(rat);

    steps(1);
    kitten->transform().setPosition(vec3(0.3f, 0, 0));
    steps(1);
    EXPECT_EQ(take(), (Journal{"Kitten.enter(Rat)", "Whiskers.enter(Rat)", "Rat.enter(Whiskers)"}));
}

TEST_F(TriggerTest, SphereAndBoxMeetExactlyWhereTheyOverlap) {
    // A ball of radius 0.25 m on a kinematic body beside a 1 m box, the
    // trigger being either; near the box's edges and corners their bounding
    // boxes overlap well before the shapes do.
    struct Case {
        vec3 ball;         // centre, from the box's centre
        float turn;        // the box's turn about the vertical, degrees
        bool ballTrigger;  // else the box is the trigger
        bool meet;
    };
    const Case cases[] = {
        {vec3(0), 0, true, true},                // inside
        {vec3(0.7f, 0, 0), 0, true, true},       // 0.2 m off a face
        {vec3(0.8f, 0, 0), 0, true, false},      // 0.3 m off a face
        {vec3(0.65f, 0.65f, 0), 0, true, true},  // 0.21 m off an edge
        {vec3(0.7f, 0.7f, 0), 0, true, false},   // 0.28 m off an edge
        {vec3(0.7f, 0.7f, 0), 0, false, false},
        {vec3(0, -0.7f, 0), 0, false, true},
        {vec3(0.9f, 0, 0), 45, true, true},      // 0.19 m off the turned box's edge
        {vec3(1.0f, 0, 0), 45, true, false},     // 0.29 m off it
        {vec3(1.0f, 0, 0), 45, false, false},
        {vec3(0, 0, 0.9f), 45, false, true},
    };
    std::vector<std::string> want;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const vec3 at(0, 0, 10.0f * float(i));
        const std::string boxName = "Box" + std::to_string(i), ballName = "Ball" + std::to_string(i);
        GameObject* b = object(boxName.c_str(), at);
        b->transform().setRotation(glm::angleAxis(glm::radians(c.turn), vec3(0, 1, 0)));
        box(b, vec3(1), !c.ballTrigger);
        record(b);
        GameObject* ball = object(ballName.c_str(), at + c.ball);
        sphere(ball, 0.25f, c.ballTrigger);
        body(ball, true, false);
        if (c.meet) want.push_back(boxName + ".enter(" + ballName + ")");
    }
    steps(1);
    Journal got = take();
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
}

TEST_F(TriggerTest, LayerMatrixSilencesPairs) {
    GameObject* volume = object("Volume", vec3(0));
    volume->setLayer(4);
    box(volume, vec3(1), true);
    record(volume);
    GameObject* mover = object("Mover", vec3(0));
    mover->setLayer(6);
    box(mover, vec3(0.5f));
    body(mover, true);
    world.setLayersCollide(6, 4, false);
    EXPECT_FALSE(world.layersCollide(4, 6));
    steps(2);
    EXPECT_TRUE(take().empty());
    world.setLayersCollide(4, 6, true);
    steps(1);
    EXPECT_EQ(take(), Journal{"Volume.enter(Mover)"});
    // Out-of-range layers are an error, not a crash.
    world.setLayersCollide(40, 1, false);
    EXPECT_TRUE(logs->contains(LogLevel::Error, "PhysicsWorld.setLayersCollide: layers 40 and 1: a layer is 0 to 31"));
}

// Destroys its own object, or deactivates another, on the first trigger enter.
class Spoiler : public Component {
public:
    GameObject* deactivate = nullptr;
    std::vector<std::string>* journal = nullptr;
    void onTriggerEnter(Collider& other) override {
        journal->push_back(gameObject()->name() + ".spoil(" + other.gameObject()->name() + ")");
        if (deactivate) deactivate->setActive(false);
    }
};

TEST_F(TriggerTest, ColliderDeactivatedInsideAnEventGetsNoMoreEvents) {
    GameObject* volume = object("Volume", vec3(0));
    box(volume, vec3(1), true);
    auto* spoiler = volume->addComponent<Spoiler>();
    spoiler->journal = &journal;
    record(volume);  // after the spoiler: never told
    GameObject* a = object("A", vec3(-3, 0, 0));
    box(a, vec3(0.5f));
    body(a, true);
    record(a);
    spoiler->deactivate = volume;

    steps(1);
    a->transform().setPosition(vec3(0));
    steps(1);
    EXPECT_EQ(take(), Journal{"Volume.spoil(A)"});
    steps(2);
    EXPECT_TRUE(take().empty()) << "no exit for a collider that left the world";
    EXPECT_EQ(world.colliderCount(), 1u);

    // Back again: a fresh enter.
    spoiler->deactivate = nullptr;
    volume->setActive(true);
    steps(1);
    EXPECT_EQ(take(), (Journal{"Volume.spoil(A)", "Volume.enter(A)", "A.enter(Volume)"}));
}

TEST_F(TriggerTest, HookThatThrowsIsLoggedAndOthersStillRun) {
    struct Thrower : Component {
        void onTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
    };
    GameObject* volume = object("Volume", vec3(0));
    box(volume, vec3(1), true);
    volume->addComponent<Thrower>();
    record(volume);
    GameObject* a = object("A", vec3(0));
    box(a, vec3(0.5f));
    body(a, true);
    steps(1);
    EXPECT_EQ(take(), Journal{"Volume.enter(A)"});
    EXPECT_EQ(logs->count(LogLevel::Error), 1u);
}

TEST_F(TriggerTest, EventsOfOneStepFollowSceneOrder) {
    GameObject* volume = object("Volume", vec3(0));
    box(volume, vec3(4, 1, 1), true);
    GameObject* a = object("A", vec3(-1, 3, 0));
    GameObject* b = object("B", vec3(1, 3, 0));
    for (GameObject* go : {a, b}) {
        box(go, vec3(0.5f));
        body(go, true);
        record(go);
    }
    b->transform().setAsFirstSibling();  // joined the world after A, but comes first in the scene
    steps(1);
    a->transform().setPosition(vec3(-1, 0, 0));
    b->transform().setPosition(vec3(1, 0, 0));
    steps(1);
    EXPECT_EQ(take(), (Journal{"B.enter(Volume)", "A.enter(Volume)"}));
}

TEST_F(TriggerTest, RestingBodyThatFallsAsleepStaysInside) {
    floor();
    GameObject* volume = object("Volume", vec3(0, 1, 0));
    box(volume, vec3(3, 2, 3), true);
    record(volume);
    GameObject* ball = object("Ball", vec3(0, 1, 0));
    box(ball, vec3(0.5f));
    Rigidbody* rb = body(ball);
    steps(300);
    EXPECT_TRUE(rb->isSleeping());
    EXPECT_EQ(take(), Journal{"Volume.enter(Ball)"});
    rb->addForce(vec3(0, 0, 40), ForceMode::VelocityChange);
    steps(10);
    EXPECT_EQ(take(), Journal{"Volume.exit(Ball)"});
}

}  // namespace
