// Procedural motions moving child transforms headless: each kind, several
// targets, cross-fades, playback speed, rest poses, and states read from data.

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "support/TestEngine.h"
#include "engine/data/FieldJson.h"

using namespace engine;

namespace {

using Mode = AnimatorConditionMode;
// Checks that an Animator poses the children of its object around their rest pose, depending on
// the time spent in its current state. The fixture builds a small tree of transforms, and each
// test gives the animator states, runs frames at sixty a second and compares the local transforms
// with worked-out values. With motions of one cycle a second, 15 frames reach the peak of the sine
// and 45 its lowest point. Where a loop replaces the states of an animator that has already run,
// it calls rebind() before going on.
constexpr double kFrame = 1.0 / 60;
// A rest height other than zero shows that a motion is added to the rest pose: a bob of 0.2 peaks
// at 0.7, not at 0.2.
const vec3 kBodyRest{0, 0.5f, 0};

bool near(quat a, quat b) { return angleBetween(a, b) < 0.05f; }
bool near(vec3 a, vec3 b) { return glm::length(a - b) < 1e-4f; }

// Kitten / Model (animator) / Body / Tail, the body raised and scaled 2.
class AnimatorMotionTest : public test::EngineTest {
protected:
    AnimatorMotionTest() {
        // Added before the Animator is made, so that the service is there from the animator's
        // start.
        engine->addService<AnimationSystem>(*engine);
        kitten = make("Kitten");
        model = make("Model", &kitten->transform());
        body = &make("Body", &model->transform())->transform();
        tail = &make("Tail", body)->transform();
        body->setLocalPosition(kBodyRest);
        body->setLocalScale(vec3(2));
        animator = model->addComponent<Animator>();
        animator->parameters = {{"Move", AnimatorParameterType::Bool, 0}};
    }

    // Idle (still) and Walk (the body bobs 0.2 once a second), switched by "Move".
    void addWalk(float fade) {
        // The same fade is used in both directions, so a fade of 0 turns both changes into cuts
        // that finish within one frame.
        animator->states = {{"Idle", {}, {{"Walk", {{"Move", Mode::If, 0}}, 0, fade, false}}},
                            {"Walk", {{MotionKind::Bob, "Body", 0.2f, 1, vec3(0), 0}},
                             {{"Idle", {{"Move", Mode::IfNot, 0}}, 0, fade, false}}}};
    }

    // The animator sits on model, and motions name their targets by paths from there, such as
    // "Body" or "Body/Tail".
    GameObject* kitten;
    GameObject* model;
    Transform* body;
    Transform* tail;
    Animator* animator;
};

TEST_F(AnimatorMotionTest, EachKindMovesItsTargetFromRest) {
    struct Case {
        const char* name;
        // The values of a motion are its kind, target, amplitude, frequency, axis and phase, the
        // phase in parts of a cycle. A zero axis stands for the kind's own: up for Bob and Spin,
        // forward for Sway, right for Swing. Only the direction of an axis counts, so {2, 0, 0}
        // with an amplitude of 0.2 still moves the body by 0.2.
        Motion motion;
        vec3 position;
        quat rotation;
        // Squash multiplies the rest scale and thins the other two axes by half as much: 2 * 1.1 =
        // 2.2 upwards and 2 * 0.95 = 1.9 sideways. The other kinds leave the scale of 2 alone.
        vec3 scale;
    };
    const quat none(1, 0, 0, 0);
    // A quarter of a one-second cycle: the sine is at its peak.
    const Case cases[] = {
        {"bob", {MotionKind::Bob, "Body", 0.2f, 1, vec3(0), 0}, {0, 0.7f, 0}, none, vec3(2)},
        {"bob sideways", {MotionKind::Bob, "Body", 0.2f, 1, {2, 0, 0}, 0}, {0.2f, 0.5f, 0}, none, vec3(2)},
        {"sway", {MotionKind::Sway, "Body", 10, 1, vec3(0), 0}, kBodyRest, angleAxis(10, kForward), vec3(2)},
        {"swing", {MotionKind::Swing, "Body", 30, 1, vec3(0), 0}, kBodyRest, angleAxis(30, kRight), vec3(2)},
        {"swing, opposite phase", {MotionKind::Swing, "Body", 30, 1, vec3(0), 0.5f}, kBodyRest,
         angleAxis(-30, kRight), vec3(2)},
        {"squash", {MotionKind::Squash, "Body", 0.1f, 1, vec3(0), 0}, kBodyRest, none, {1.9f, 2.2f, 1.9f}},
        {"spin", {MotionKind::Spin, "Body", 0, 1, vec3(0), 0}, kBodyRest, angleAxis(90, kUp), vec3(2)},
        {"spin twice as fast", {MotionKind::Spin, "Body", 0, 2, vec3(0), 0}, kBodyRest, angleAxis(180, kUp), vec3(2)},
    };
    for (const Case& c : cases) {
        // The pose is put back before rebind(), so that every case is measured from the same rest
        // pose.
        body->setLocalPosition(kBodyRest);
        body->setLocalRotation(none);
        body->setLocalScale(vec3(2));
        animator->states = {{"Play", {c.motion}, {}}};
        animator->rebind();
        // 15 frames are 0.25 s. A spin ignores its amplitude and turns 360 * 0.25 = 90 degrees, or
        // 180 at a frequency of 2.
        frames(15);
        EXPECT_TRUE(near(body->localPosition(), c.position)) << c.name;
        EXPECT_TRUE(near(body->localRotation(), c.rotation)) << c.name;
        EXPECT_TRUE(near(body->localScale(), c.scale)) << c.name;
        // Switching off puts the target back at rest, and switching on starts the state over, so
        // nothing carries over into the next case.
        animator->setEnabled(false);
        animator->setEnabled(true);
    }
    EXPECT_EQ(logs->count(LogLevel::Warning), 0u);
}

TEST_F(AnimatorMotionTest, MotionsOnSeveralTargetsPlayTogether) {
    // The two motions on Body change different parts of its pose, position and rotation, and so do
    // not disturb each other. The tail's rotation is compared locally, so the body's sway does not
    // enter into it.
    animator->states = {{"Walk",
                         {{MotionKind::Bob, "Body", 0.2f, 1, vec3(0), 0},
                          {MotionKind::Sway, "Body", 10, 1, vec3(0), 0},
                          {MotionKind::Swing, "Body/Tail", 40, 1, kUp, 0}},
                         {}}};
    frames(15);
    EXPECT_TRUE(near(body->localPosition(), {0, 0.7f, 0}));
    EXPECT_TRUE(near(body->localRotation(), angleAxis(10, kForward)));
    EXPECT_TRUE(near(tail->localRotation(), angleAxis(40, kUp)));
    // Half a cycle on, both are back through rest.
    frames(30);
    // 45 frames in all are 0.75 s, where the sine is -1: the body is at 0.5 - 0.2 = 0.3 and the
    // tail at -40 degrees.
    EXPECT_TRUE(near(body->localPosition(), {0, 0.3f, 0}));
    EXPECT_TRUE(near(tail->localRotation(), angleAxis(-40, kUp)));
}

TEST_F(AnimatorMotionTest, ChangingStateCrossFadesThePose) {
    struct Case {
        float fade;
        float largestStep;  // largest change of the body's height between two frames
    };
    // A 0.2 s fade spreads the 0.2 drop over 12 frames; a cut drops it at once.
    const Case cases[] = {{0.2f, 0.0167f}, {0, 0.2f}};
    for (const Case& c : cases) {
        addWalk(c.fade);
        // The states were just replaced, with a new fade, so the animator has to take them up
        // before the parameter is set.
        animator->rebind();
        animator->setBool("Move", true);
        // 16 frames are also enough for a fade of 12 into Walk to finish, so the way back starts
        // from a settled pose.
        frames(16);  // Walk since the first frame: the bob is at its peak
        EXPECT_EQ(animator->stateName(), "Walk");
        float last = body->localPosition().y;
        EXPECT_NEAR(last, 0.7f, 0.01f);

        animator->setBool("Move", false);
        float largest = 0;
        // The transition is taken in the first of these frames; the fade then takes 12.
        for (int i = 0; i < 13; ++i) {
            frames(1);
            const float y = body->localPosition().y;
            // Tracking the largest step between two frames catches a jump anywhere in the fade,
            // which a check of the end pose alone would miss.
            largest = std::max(largest, std::abs(y - last));
            last = y;
            // A fade of 12 frames is under way after the frames 0 to 11 and over after frame 12. A
            // cut is never seen in transition.
            EXPECT_EQ(animator->inTransition(), c.fade > 0 && i < 12) << "fade " << c.fade << " frame " << i;
        }
        EXPECT_EQ(animator->stateName(), "Idle");
        EXPECT_NEAR(largest, c.largestStep, 0.002f) << "fade " << c.fade;
        EXPECT_TRUE(near(body->localPosition(), kBodyRest)) << "fade " << c.fade;
    }
}

TEST_F(AnimatorMotionTest, PlaybackSpeedAndTimeScale) {
    struct Case {
        float speed;
        double timeScale;
        int frames;
        double stateTime;
    };
    // The state time is frames / 60 * speed * timeScale: 15 frames at double speed give 0.25 * 2 =
    // 0.5, 30 at half speed 0.25. A zero in either factor stops it.
    const Case cases[] = {{1, 1, 30, 0.5}, {2, 1, 15, 0.5}, {0.5f, 1, 30, 0.25}, {0, 1, 30, 0}, {1, 0, 30, 0}};
    addWalk(0);
    // Walk goes back to Idle as soon as "Move" is false, so it must be true for the state to last.
    animator->setBool("Move", true);
    for (const Case& c : cases) {
        // Starts Walk again from time 0. Otherwise the second case would add its 0.5 to the 0.5 of
        // the first.
        animator->play("Walk");
        animator->speed = c.speed;
        engine->time().timeScale = c.timeScale;
        frames(c.frames);
        EXPECT_NEAR(animator->stateTime(), c.stateTime, 1e-4) << "speed " << c.speed << " scale " << c.timeScale;
    }
}

TEST_F(AnimatorMotionTest, SpeedZeroHoldsThePoseWhereItIs) {
    addWalk(0);
    animator->play("Walk");
    animator->setBool("Move", true);
    frames(15);
    const vec3 held = body->localPosition();
    EXPECT_TRUE(near(held, {0, 0.7f, 0}));
    animator->speed = 0;
    frames(40);
    EXPECT_TRUE(near(body->localPosition(), held));
    animator->speed = 1;
    // The 40 frames at speed 0 do not count, so the state has played 15 + 30 = 45 frames and the
    // bob is at its lowest point.
    frames(30);
    EXPECT_TRUE(near(body->localPosition(), {0, 0.3f, 0}));
}

TEST_F(AnimatorMotionTest, DisablingPutsTargetsBackAtRestAndEnablingStartsOver) {
    addWalk(0);
    animator->setBool("Move", true);
    frames(10);
    EXPECT_FALSE(near(body->localPosition(), kBodyRest));
    model->setActive(false);
    // The rest pose is back as soon as the object is switched off, before another frame runs.
    EXPECT_TRUE(near(body->localPosition(), kBodyRest));
    frames(5);
    EXPECT_TRUE(near(body->localPosition(), kBodyRest));
    model->setActive(true);
    // The animator begins again in its first state. As "Move" is still true, the next frame takes
    // it on to Walk.
    EXPECT_EQ(animator->stateName(), "Idle");
    EXPECT_TRUE(animator->getBool("Move"));  // parameters keep their values
    frames(1);
    EXPECT_EQ(animator->stateName(), "Walk");
}

TEST_F(AnimatorMotionTest, MissingTargetWarnsOnceAndTheOthersStillMove) {
    // The faulty motion comes first, so the bob after it shows that one missing target does not
    // stop the rest of the list.
    animator->states = {{"Walk",
                         {{MotionKind::Swing, "Body/Leg", 30, 1, vec3(0), 0},
                          {MotionKind::Bob, "Body", 0.2f, 1, vec3(0), 0}},
                         {}}};
    frames(15);
    // Switching off and on makes the animator start anew, which must not repeat the warning. The
    // bob also starts over, so 15 frames later it is at its peak.
    model->setActive(false);
    model->setActive(true);
    frames(15);
    EXPECT_TRUE(near(body->localPosition(), {0, 0.7f, 0}));
    EXPECT_EQ(logs->count(LogLevel::Warning), 1u);
    EXPECT_TRUE(logs->contains(LogLevel::Warning, "Animator on Kitten/Model: state \"Walk\" moves \"Body/Leg\", "
                                                  "which is not a child of Kitten/Model"));
}

TEST_F(AnimatorMotionTest, CopiesMoveTheirOwnChildren) {
    addWalk(0);
    // Set before the copy is made, so that the copy starts out with the value as well and both
    // bodies bob.
    animator->setBool("Move", true);
    GameObject* copy = engine->activeScene().instantiate(*kitten);
    Transform* copyBody = copy->transform().find("Model/Body");
    ASSERT_TRUE(copyBody);
    frames(16);
    EXPECT_TRUE(near(body->localPosition(), {0, 0.7f, 0}));
    EXPECT_TRUE(near(copyBody->localPosition(), {0, 0.7f, 0}));
    // Only the copy's parameter changes. With no fade its body is at rest one frame later, while
    // the original goes on bobbing.
    copy->getComponentInChildren<Animator>()->setBool("Move", false);
    frames(1);
    EXPECT_TRUE(near(copyBody->localPosition(), kBodyRest));
    EXPECT_FALSE(near(body->localPosition(), kBodyRest));
}

// Reference fields are not used by the animator; any reference is a fault.
struct NoReferences : ReadContext {
    // Throwing here makes the read fail if the animator's data ever asks for an object or a
    // component.
    GameObject* resolveObject(const Json&) override { throw FieldError("no references here"); }
    Component* resolveComponent(const Json&, const TypeInfo*) override { throw FieldError("no references here"); }
};

TEST_F(AnimatorMotionTest, StatesReadFromData) {
    const Json data = Json::parse(R"({
        "speed": 1,
        "parameters": [{"name": "Move", "type": "Bool"}, {"name": "Damage", "type": "Trigger"}],
        "states": [
            {"name": "Idle", "transitions": [{"to": "Walk", "conditions": [{"parameter": "Move"}]}]},
            {"name": "Walk", "motions": [{"kind": "Bob", "target": "Body", "amplitude": 0.2}]},
            {"name": "Hit", "motions": [{"kind": "Squash", "target": "Body", "amplitude": 0.1, "frequency": 4}],
             "transitions": [{"to": "Idle", "exitTime": 0.4}]}
        ],
        "anyStateTransitions": [{"to": "Hit", "conditions": [{"parameter": "Damage", "mode": "If"}], "duration": 0.05}]
    })");
    NoReferences ctx;
    readRecord(typeOf<Animator>(), static_cast<Component*>(animator), data, ctx);
    ASSERT_EQ(animator->states.size(), 3u);
    // The data gives Walk's motion no frequency, so this is the default of one cycle a second. Its
    // condition on "Move" has no mode either, and works as If.
    EXPECT_FLOAT_EQ(animator->states[1].motions[0].frequency, 1);
    EXPECT_FLOAT_EQ(animator->anyStateTransitions[0].duration, 0.05f);
    animator->setBool("Move", true);
    // One frame to leave Idle and 15 to bring the bob near its peak.
    frames(16);
    EXPECT_NEAR(body->localPosition().y, 0.7f, 0.01f);
    animator->setTrigger("Damage");
    frames(1);
    EXPECT_EQ(animator->stateName(), "Hit");
    // The exit time of 0.4 s is 24 frames, after which Hit gives way to Idle. "Move" is still
    // true, so running more frames here would lead on to Walk.
    frames(24);
    EXPECT_EQ(animator->stateName(), "Idle");

    struct Fault {
        const char* json;
        const char* error;
    };
    // Each message leads to the faulty value through the field names and list positions, and then
    // says what was expected there. The texts are compared whole, so any change of wording has to
    // be made here too.
    const Fault faults[] = {
        {R"({"states": [{"name": "A", "motions": [{"kind": "Wobble"}]}]})",
         "states: [0]: motions: [0]: kind: expected one of Bob, Sway, Swing, Squash, Spin, got \"Wobble\""},
        {R"({"states": [{"name": "A", "motions": [{"kind": "Bob", "axis": [0, 1]}]}]})",
         "states: [0]: motions: [0]: axis: expected [x, y, z], got [0,1]"},
        {R"({"anyStateTransitions": [{"to": "A", "conditions": [{"parameter": "x", "mode": "Above"}]}]})",
         "anyStateTransitions: [0]: conditions: [0]: mode: expected one of If, IfNot, Greater, Less, Equals, "
         "NotEqual, got \"Above\""},
        {R"({"parameters": [{"name": "x", "kind": "Bool"}]})",
         "parameters: [0]: unknown field \"kind\" of AnimatorParameter (did you mean \"name\"?)"},
    };
    for (const Fault& f : faults) {
        // A new Animator for each fault, so that nothing from an earlier, half-finished read can
        // affect the next.
        auto* fresh = make("Fresh")->addComponent<Animator>();
        try {
            readRecord(typeOf<Animator>(), static_cast<Component*>(fresh), Json::parse(f.json), ctx);
            // Reached only if the read did not throw, so that faulty data which is accepted fails
            // the test.
            ADD_FAILURE() << "no error for " << f.json;
        } catch (const FieldError& e) {
            EXPECT_EQ(std::string(e.what()), f.error);
        }
    }
}

}  // namespace
