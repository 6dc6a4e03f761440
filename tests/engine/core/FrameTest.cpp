// The frame loop's clock and physics steps, and timed routines.

#include "support/TestEngine.h"

#include <vector>

using namespace engine;

namespace {

// Drives the engine with chosen frame lengths and checks how many physics steps ran, what the
// clock reads and in which frame a routine resumes. The engine calls StepCounter once per physics
// step, while Waiter's coroutines note the frame number as they run, so marks can be compared with
// frames worked out by hand. A routine's first part runs inside startRoutine; what follows a
// co_await runs only as later frames are driven. The last test checks the random number ranges
// without an engine.
class StepCounter : public Component {
public:
    int steps = 0;
    double stepDelta = 0;
    void fixedUpdate() override {
        ++steps;
        // Inside a physics step deltaTime reads as the fixed step, 0.02, not as the frame's own
        // length.
        stepDelta = time().deltaTime;
    }
};

using FrameTest = test::EngineTest;

TEST_F(FrameTest, PhysicsStepsPerFrame) {
    struct Case {
        double timeScale, frameDt;
        int frames, expectedSteps;
    };
    // Expected steps are the scaled and capped time divided by the 0.02 s step, rounded down: 60
    // frames of 1/60 s make 1 s and 50 steps, while 0.3333 / 0.02 = 16.67 gives 16.
    const Case cases[] = {
        {0.0, 0.02, 10, 0},    // time stands still
        {0.5, 0.04, 10, 10},   // half speed: one step per 0.04 s frame
        {1.0, 0.04, 10, 20},   // normal speed: two
        {1.0, 1.0 / 60, 60, 50},
        {1.0, 1.0, 1, 16},     // a long frame is capped at 0.3333 s
    };
    for (const Case& c : cases) {
        // A new engine per case, because time left in the accumulator would shift the next case's
        // count.
        auto e = std::make_unique<Engine>(1);
        auto* counter = e->activeScene().createObject("c")->addComponent<StepCounter>();
        e->time().timeScale = c.timeScale;
        for (int i = 0; i < c.frames; ++i) e->frame(c.frameDt);
        EXPECT_EQ(counter->steps, c.expectedSteps) << "scale " << c.timeScale << " dt " << c.frameDt;
        // Without a step stepDelta still holds its initial 0, so there is nothing to compare.
        if (c.expectedSteps) {
            EXPECT_DOUBLE_EQ(counter->stepDelta, 0.02);
        }
    }
}

TEST_F(FrameTest, ClockFollowsScaleAndCap) {
    engine->time().timeScale = 0.5;
    engine->frame(0.1);
    EXPECT_DOUBLE_EQ(engine->time().deltaTime, 0.05);
    EXPECT_DOUBLE_EQ(engine->time().unscaledDeltaTime, 0.1);
    engine->time().timeScale = 1;
    engine->frame(2.0);
    EXPECT_DOUBLE_EQ(engine->time().deltaTime, 0.3333);
    EXPECT_DOUBLE_EQ(engine->time().time, 0.05 + 0.3333);
    // Unscaled time adds the raw lengths, 0.1 + 2.0, so neither scale nor cap touches it.
    EXPECT_DOUBLE_EQ(engine->time().unscaledTime, 2.1);
    EXPECT_EQ(engine->time().frameCount, 2u);
}

// Records the frame number each routine step ran in.
class Waiter : public Component {
public:
    std::vector<uint64_t> marks;
    void mark() { marks.push_back(time().frameCount); }
    Routine waitOnce(double s) {
        mark();
        co_await waitSeconds(s);
        mark();
    }
    Routine waitReal(double s) {
        co_await waitRealSeconds(s);
        mark();
    }
    // Waits before it marks, so starting it records nothing; it has no end of its own and runs
    // until stopped.
    Routine frames() {
        for (;;) {
            co_await nextFrame();
            mark();
        }
    }
    Routine physics() {
        co_await nextPhysicsStep();
        mark();
        physicsTime = time().fixedTime;
    }
    double physicsTime = -1;
};

// The wait falls due at 0.25 + 1.0 = 1.25, which the clock reaches in frame 5; frame 4 ends at
// 1.0.
TEST_F(FrameTest, WaitOfOneSecondAtQuarterFramesResumesOnTheFifthFrame) {
    auto* w = make("w")->addComponent<Waiter>();
    engine->frame(0.25);  // frame 1: started from outside, at time 0.25
    w->startRoutine(w->waitOnce(1.0));
    EXPECT_EQ(w->marks, std::vector<uint64_t>{1});  // first part runs inside the call
    frames(3, 0.25);
    EXPECT_EQ(w->marks.size(), 1u);
    engine->frame(0.25);
    EXPECT_EQ(w->marks, (std::vector<uint64_t>{1, 5}));
}

TEST_F(FrameTest, SixtyFramesOfASixtiethMakeOneSecond) {
    auto* w = make("w")->addComponent<Waiter>();
    w->startRoutine(w->waitOnce(1.0));
    // Sixty additions of 1/60 need not give exactly 1 in floating point, so the wait must allow
    // for rounding or it would resume a frame late.
    frames(60);
    EXPECT_EQ(w->marks, (std::vector<uint64_t>{0, 60}));
}

TEST_F(FrameTest, ScaledWaitsStandStillAtTimeScaleZeroButRealOnesDoNot) {
    auto* w = make("w")->addComponent<Waiter>();
    engine->time().timeScale = 0;
    w->startRoutine(w->waitOnce(0.5));
    w->startRoutine(w->waitReal(0.5));
    frames(10, 0.1);
    // The 0 is waitOnce's mark before its wait; the 5 is waitReal after five frames of 0.1 s.
    EXPECT_EQ(w->marks, (std::vector<uint64_t>{0, 5}));
}

TEST_F(FrameTest, NextFrameAndPhysicsStepWaits) {
    auto* w = make("w")->addComponent<Waiter>();
    engine->frame(0.01);
    w->startRoutine(w->frames());
    EXPECT_TRUE(w->marks.empty());
    frames(3, 0.01);
    EXPECT_EQ(w->marks, (std::vector<uint64_t>{2, 3, 4}));

    auto* p = make("p")->addComponent<Waiter>();
    p->startRoutine(p->physics());
    engine->frame(0.01);  // 0.05 s so far: the accumulator holds 0.01, no step
    EXPECT_TRUE(p->marks.empty());
    engine->frame(0.01);  // it reaches 0.02: the third step, at 0.06
    ASSERT_EQ(p->marks.size(), 1u);
    EXPECT_NEAR(p->physicsTime, 0.06, 1e-9);
}

TEST_F(FrameTest, StopOneAndStopAll) {
    auto* w = make("w")->addComponent<Waiter>();
    engine->frame(0.01);
    RoutineHandle a = w->startRoutine(w->frames());
    w->startRoutine(w->frames());
    engine->frame(0.01);
    EXPECT_EQ(w->marks.size(), 2u);
    // Stopping acts at once: the remaining routine alone adds the third mark in the next frame.
    w->stopRoutine(a);
    EXPECT_FALSE(engine->routines().running(a));
    engine->frame(0.01);
    EXPECT_EQ(w->marks.size(), 3u);
    w->stopAllRoutines();
    engine->frame(0.01);
    EXPECT_EQ(w->marks.size(), 3u);
    EXPECT_EQ(engine->routines().count(), 0u);
}

TEST_F(FrameTest, RoutinesEndWithTheirHost) {
    struct Case {
        const char* what;
        std::function<void(test::EngineTest&, GameObject*, Waiter*)> end;
    };
    const Case cases[] = {
        {"destroyed", [](auto& t, GameObject* go, Waiter*) { go->engine().destroy(go); }},
        {"deactivated", [](auto&, GameObject* go, Waiter*) { go->setActive(false); }},
        {"parent deactivated",
         [](auto&, GameObject* go, Waiter*) { go->transform().parent()->gameObject()->setActive(false); }},
    };
    for (const Case& c : cases) {
        GameObject* parent = make("parent");
        GameObject* go = make("go", &parent->transform());
        auto* w = go->addComponent<Waiter>();
        // Empties when the object is destroyed, which tells the loop below whether go and w may
        // still be used.
        Ref<GameObject> alive = go;
        w->startRoutine(w->frames());
        frames(1);
        c.end(*this, go, w);
        // Destruction waits for the end of a frame, so the count is read only after more frames
        // have run.
        frames(2);
        EXPECT_EQ(engine->routines().count(), 0u) << c.what;
        if (!alive) continue;
        // Reactivating does not bring a stopped routine back.
        const size_t before = w->marks.size();
        // Both flags are set because the cases switch off different objects.
        go->setActive(true);
        parent->setActive(true);
        frames(2);
        EXPECT_EQ(w->marks.size(), before) << c.what;
    }
}

TEST_F(FrameTest, DisablingTheHostComponentKeepsItsRoutines) {
    auto* w = make("w")->addComponent<Waiter>();
    w->startRoutine(w->frames());
    w->setEnabled(false);
    frames(3);
    EXPECT_EQ(w->marks.size(), 3u);
}

TEST_F(FrameTest, RoutineStoppingItselfEndsCleanly) {
    struct SelfStop : Component {
        RoutineHandle me;
        int runs = 0;
        Routine body() {
            for (;;) {
                ++runs;
                if (runs == 2) stopRoutine(me);
                co_await nextFrame();
            }
        }
    };
    auto* s = make("s")->addComponent<SelfStop>();
    // The handle is stored after the first pass has already run inside startRoutine; the body
    // reads it only on its second pass, in frame 1.
    s->me = s->startRoutine(s->body());
    frames(5);
    EXPECT_EQ(s->runs, 2);
    EXPECT_EQ(engine->routines().count(), 0u);
}

TEST(RandomTest, RangesReachTheirEnds) {
    Random r(7);
    bool sawA = false, sawLast = false;
    for (int i = 0; i < 20000; ++i) {
        // The integer range leaves out its upper end, giving 3, 4 or 5, while the float range may
        // return both ends.
        int x = r.range(3, 6);
        ASSERT_GE(x, 3);
        ASSERT_LT(x, 6);
        sawA |= x == 3;
        sawLast |= x == 5;
        float f = r.range(2.0f, 4.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 4.0f);
    }
    EXPECT_EQ(Random::unitFromBits(0), 0.0f);
    EXPECT_EQ(Random::unitFromBits(0xFFFFFFFFu), 1.0f);
    EXPECT_TRUE(sawA && sawLast);
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 2), 5);
    Random a(99), b(99);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.next(), b.next());
}

}  // namespace
