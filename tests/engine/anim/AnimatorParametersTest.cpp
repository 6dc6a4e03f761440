// Animator parameters by name and kind, triggers and the transitions that
// consume them.

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "support/TestEngine.h"
#include "engine/data/FieldJson.h"

using namespace engine;

namespace {

using Type = AnimatorParameterType;
using Mode = AnimatorConditionMode;

// Runs animators inside a small engine and checks their parameters and state machine from outside,
// through getters, state names and logged warnings. Each test builds an animator with
// makeAnimator, gives it states where needed, sets parameters, then steps the engine with
// frames(), because transitions are taken during a frame and not inside a setter. Warning counts
// are totals for the whole test, so one unexpected warning breaks them. The last test leaves the
// fixture's engine aside and builds a bare one, to see an animator with no AnimationSystem.
class AnimatorParametersTest : public test::EngineTest {
protected:
    AnimatorParametersTest() { engine->addService<AnimationSystem>(*engine); }

    Animator* makeAnimator(const char* name = "Model") {
        // The parent gives the object a path, so the warnings below read "Kitten/Model". The order
        // of the parameters matters too: one test reads them from the dump by index, and another
        // expects the unknown-name warning to list them in this order.
        GameObject* kitten = make("Kitten");
        auto* a = make(name, &kitten->transform())->addComponent<Animator>();
        a->parameters = {{"forward", Type::Float, 0},
                         {"level", Type::Int, 0},
                         {"Move", Type::Bool, 0},
                         {"Damage", Type::Trigger, 0},
                         {"PawL", Type::Trigger, 0}};
        return a;
    }

    size_t warnings() const { return logs->count(LogLevel::Warning); }
};

TEST_F(AnimatorParametersTest, ValuesKeepTheirKind) {
    Animator* a = makeAnimator();
    a->setFloat("forward", -0.75f);
    a->setInt("level", 3);
    a->setBool("Move", true);
    EXPECT_FLOAT_EQ(a->getFloat("forward"), -0.75f);
    EXPECT_EQ(a->getInt("level"), 3);
    EXPECT_TRUE(a->getBool("Move"));
    a->setBool("Move", false);
    EXPECT_FALSE(a->getBool("Move"));
    EXPECT_EQ(warnings(), 0u);
    // The values are fields, so a dump shows them.
    Json dumped = writeFields(typeOf<Animator>(), static_cast<Component*>(a));
    // Indexes 0 and 1 are "forward" and "level", in the order makeAnimator lists them. The kind is
    // written by its name, not as a number.
    EXPECT_EQ(dumped["parameters"][0]["value"], -0.75f);
    EXPECT_EQ(dumped["parameters"][1]["type"], "Int");
}

// The warning is remembered per animator and per name, not per call. Nine calls with "Jump" on the
// first animator give one warning, the second animator adds its own, and "move" counts as another
// unknown name, which makes three.
TEST_F(AnimatorParametersTest, UnknownNameWarnsOncePerController) {
    Animator* first = makeAnimator("First");
    Animator* second = makeAnimator("Second");
    for (int i = 0; i < 3; ++i) {
        first->setFloat("Jump", 1);
        first->setTrigger("Jump");
        EXPECT_FALSE(first->getBool("Jump"));
    }
    EXPECT_EQ(warnings(), 1u);
    EXPECT_TRUE(logs->contains(LogLevel::Warning,
                               "Animator on Kitten/First: no parameter \"Jump\" "
                               "(it has: forward, level, Move, Damage, PawL)"));
    second->setBool("Jump", true);
    EXPECT_EQ(warnings(), 2u);
    // Names are case-sensitive.
    first->setBool("move", true);
    EXPECT_EQ(warnings(), 3u);
    EXPECT_FALSE(first->getBool("Move"));
}

// Two setters of the wrong kind hit the same parameter, yet only the first is reported, so the
// expected text speaks of a float and not of a trigger. The stored value stays 0, which getBool
// reads as false.
TEST_F(AnimatorParametersTest, WrongKindWarnsAndChangesNothing) {
    Animator* a = makeAnimator();
    a->setFloat("Move", 1);
    a->setTrigger("Move");
    EXPECT_FALSE(a->getBool("Move"));
    EXPECT_EQ(warnings(), 1u);
    EXPECT_TRUE(logs->contains(LogLevel::Warning, "Animator on Kitten/Model: parameter \"Move\" is a bool, not a float"));
}

// Idle -> Hit on "Damage" from any state; Hit -> Idle after 0.3 s.
void addHitStates(Animator& a) {
    a.states = {{"Idle", {}, {}}, {"Hit", {}, {{"Idle", {}, 0.3f, 0.1f, false}}}};
    // Hit can be entered from any state as soon as "Damage" is set, but Hit itself has no
    // condition for leaving, only its 0.3 s. The tests below rely on a trigger that is set during
    // Hit not restarting it.
    a.anyStateTransitions = {{"Hit", {{"Damage", Mode::If, 0}}, 0, 0.1f, false}};
}

TEST_F(AnimatorParametersTest, TriggerStaysSetUntilATransitionConsumesIt) {
    Animator* a = makeAnimator();
    addHitStates(*a);
    // Lets the animator settle in Idle, the first state in the list, before a trigger is set.
    frames(1);
    EXPECT_EQ(a->stateName(), "Idle");

    a->setTrigger("Damage");
    // A trigger that no transition tests must survive the whole test, which shows that triggers
    // are cleared by being consumed and not by the passing of frames.
    a->setTrigger("PawL");  // no transition tests it
    EXPECT_TRUE(a->getTrigger("Damage"));
    frames(1);
    EXPECT_EQ(a->stateName(), "Hit");
    EXPECT_FALSE(a->getTrigger("Damage"));
    frames(5);

    // Fired again while Hit plays: it waits for Hit to end, then plays Hit again.
    a->setTrigger("Damage");
    frames(1);
    EXPECT_EQ(a->stateName(), "Hit");
    EXPECT_TRUE(a->getTrigger("Damage"));
    // Hit was entered at the end of the first trigger's frame. Since then 5 + 1 + 11 = 17 frames
    // have run, one short of the 18 frames of 1/60 s that make 0.3 s.
    frames(11);
    EXPECT_EQ(a->stateName(), "Hit");
    frames(1);  // Hit has run 0.3 s
    EXPECT_EQ(a->stateName(), "Idle");
    EXPECT_TRUE(a->getTrigger("Damage"));
    // The return to Idle used up the last frame's transition, so the waiting trigger is consumed
    // only now.
    frames(1);
    EXPECT_EQ(a->stateName(), "Hit");
    EXPECT_FALSE(a->getTrigger("Damage"));

    // Long enough for the second Hit to end as well. With "Damage" consumed, nothing starts a
    // third.
    frames(60);
    EXPECT_EQ(a->stateName(), "Idle");
    EXPECT_TRUE(a->getTrigger("PawL"));
    a->resetTrigger("PawL");
    EXPECT_FALSE(a->getTrigger("PawL"));
    EXPECT_EQ(warnings(), 0u);
}

// Entering the first state must not clear triggers. The same frame that starts the animator in
// Idle also takes the transition to Hit.
TEST_F(AnimatorParametersTest, TriggerSetBeforeTheFirstFrameIsKept) {
    Animator* a = makeAnimator();
    addHitStates(*a);
    a->setTrigger("Damage");
    frames(1);
    EXPECT_EQ(a->stateName(), "Hit");
}

TEST_F(AnimatorParametersTest, ConditionModes) {
    struct Case {
        const char* parameter;
        Mode mode;
        float threshold;
        float value;
        bool taken;
    };
    const Case cases[] = {
        {"Move", Mode::If, 0, 1, true},         {"Move", Mode::If, 0, 0, false},
        {"Move", Mode::IfNot, 0, 0, true},      {"Move", Mode::IfNot, 0, 1, false},
        {"forward", Mode::Greater, 0.1f, 0.5f, true}, {"forward", Mode::Greater, 0.1f, 0.1f, false},
        {"forward", Mode::Less, -0.1f, -0.5f, true},  {"forward", Mode::Less, -0.1f, 0, false},
        {"level", Mode::Equals, 2, 2, true},    {"level", Mode::Equals, 2, 3, false},
        {"level", Mode::NotEqual, 2, 3, true},  {"level", Mode::NotEqual, 2, 2, false},
        {"Damage", Mode::If, 0, 1, true},       {"Damage", Mode::If, 0, 0, false},
    };
    for (const Case& c : cases) {
        Animator* a = makeAnimator();
        a->states = {{"Idle", {}, {{"Walk", {{c.parameter, c.mode, c.threshold}}, 0, 0, false}}}, {"Walk", {}, {}}};
        // Writes the stored float directly, so one loop serves all four kinds without choosing a
        // setter for each.
        for (AnimatorParameter& p : a->parameters)
            if (p.name == c.parameter) p.value = c.value;
        frames(1);
        EXPECT_EQ(a->stateName(), c.taken ? "Walk" : "Idle")
            << c.parameter << " mode " << int(c.mode) << " value " << c.value;
    }
}

// With "Move" set and "forward" at 0, one of two conditions holds and Idle stays. Once "forward"
// is 1, Walk's own condition for Run already holds too, yet Run is reached only a frame later.
TEST_F(AnimatorParametersTest, OneTransitionAFrameAndAllConditionsMustHold) {
    Animator* a = makeAnimator();
    a->states = {{"Idle", {}, {{"Walk", {{"Move", Mode::If, 0}, {"forward", Mode::Greater, 0.5f}}, 0, 0, false}}},
                 {"Walk", {}, {{"Run", {{"Move", Mode::If, 0}}, 0, 0, false}}},
                 {"Run", {}, {}}};
    a->setBool("Move", true);
    frames(1);
    EXPECT_EQ(a->stateName(), "Idle");
    a->setFloat("forward", 1);
    frames(1);
    EXPECT_EQ(a->stateName(), "Walk");
    frames(1);
    EXPECT_EQ(a->stateName(), "Run");
}

TEST_F(AnimatorParametersTest, FaultsInTheStatesWarnOnceAndTheRestRuns) {
    Animator* a = makeAnimator();
    // The two faulty transitions come before the good one on purpose: a missing target or an
    // unknown parameter must be passed over without ending the search.
    a->states = {{"Idle", {}, {{"Wlak", {{"Move", Mode::If, 0}}, 0, 0, false}, {"Walk", {{"Jump", Mode::If, 0}}, 0, 0, false},
                               {"Walk", {{"Move", Mode::If, 0}}, 0, 0, false}}},
                 {"Walk", {}, {}}};
    a->setBool("Move", true);
    frames(3);
    EXPECT_EQ(a->stateName(), "Walk");
    EXPECT_TRUE(logs->contains(LogLevel::Warning, "Animator on Kitten/Model: a transition from state \"Idle\" leads "
                                                  "to \"Wlak\", which is not a state"));
    EXPECT_TRUE(logs->contains(LogLevel::Warning, "Animator on Kitten/Model: a transition from state \"Idle\" tests "
                                                  "\"Jump\", which is not a parameter"));
    EXPECT_EQ(warnings(), 2u);
    // An unknown state name leaves the current state alone, and the repeat adds no second warning.
    a->play("Swim");
    a->play("Swim");
    EXPECT_EQ(warnings(), 3u);
    EXPECT_EQ(a->stateName(), "Walk");
}

TEST_F(AnimatorParametersTest, WithoutTheSystemItWarnsOnceAndParametersStillWork) {
    auto bare = std::make_unique<Engine>(7);
    auto capture = std::make_shared<CaptureSink>();
    // With the default sinks gone, the capture is the only sink and its count covers what this
    // engine logs from here on.
    bare->log().clearSinks();
    bare->log().addSink(capture);
    GameObject* go = bare->activeScene().createObject("Model");
    auto* a = go->addComponent<Animator>();
    a->parameters = {{"Move", Type::Bool, 0}};
    // Switching the object off and on enables the animator a second time, which must not repeat
    // the warning.
    go->setActive(false);
    go->setActive(true);
    a->setBool("Move", true);
    bare->frame(0.1);
    EXPECT_TRUE(a->getBool("Move"));
    EXPECT_EQ(capture->count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture->contains(LogLevel::Warning,
                                  "Animator on Model: the engine has no AnimationSystem, so the model will not move"));
    bare->shutdown();
}

}  // namespace
