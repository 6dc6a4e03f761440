// The frame visits only components of active objects, from lists kept as
// objects switch on and off, and still calls them as a walk over every
// component would: in scene order, an object switched on during a phase
// joining it at its place, and batches waking in scene order.

#include "engine/core/Reflect.h"
#include "support/TestEngine.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> journal;

// Writes its start and update into the journal, and runs an action in its
// update (once) when it has one.
class Step : public Component {
public:
    std::string label = "s";
    std::function<void()> onUpdate;
    void start() override { journal.push_back(label + ".start"); }
    void update() override {
        journal.push_back(label + ".update");
        if (auto f = std::move(onUpdate)) f();
    }
};

class ActiveListTest : public test::EngineTest {
protected:
    ActiveListTest() {
        test::registerOnce([] { reflect<Step>("Step").field("label", &Step::label); });
        journal.clear();
        engine->time().fixedDeltaTime = 1;  // no physics steps in the way
    }
    Step* add(GameObject* go, const char* label) {
        auto* s = go->addComponent<Step>();
        s->label = label;
        return s;
    }
    std::vector<std::string> frame() {
        journal.clear();
        engine->frame(0.01);
        return journal;
    }
};

using Log = std::vector<std::string>;

// Objects a, b, c in scene order, each with one Step; b is switched off and
// on again by a's or c's update in the same frame, after b has started.
TEST_F(ActiveListTest, AnObjectSwitchedOnDuringUpdateIsVisitedWhenItsPlaceComesLater) {
    struct Case {
        const char* switcher;  // the object whose update switches b on
        Log expected;
    };
    for (const Case& c : {Case{"a", {"a.update", "b.update", "c.update"}}, Case{"c", {"a.update", "c.update"}}}) {
        SCOPED_TRACE(c.switcher);
        engine->shutdown();
        GameObject* a = make("a");
        GameObject* b = make("b");
        GameObject* cObject = make("c");
        Step* sa = add(a, "a");
        add(b, "b");
        Step* sc = add(cObject, "c");
        frame();
        b->setActive(false);
        frame();
        (std::string(c.switcher) == "a" ? sa : sc)->onUpdate = [b] { b->setActive(true); };
        EXPECT_EQ(frame(), c.expected);
        EXPECT_EQ(frame(), (Log{"a.update", "b.update", "c.update"}));
    }
}

TEST_F(ActiveListTest, ComponentsUnderAnInactiveParentJoinInSceneOrderWhenItSwitchesOn) {
    GameObject* first = make("first");
    GameObject* pool = make("pool");
    GameObject* last = make("last");
    add(first, "first");
    add(last, "last");
    pool->setActive(false);
    for (const char* name : {"p1", "p2"}) add(make(name, &pool->transform()), name);
    EXPECT_EQ(frame(), (Log{"first.start", "last.start", "first.update", "last.update"}));
    pool->setActive(true);
    EXPECT_EQ(frame(), (Log{"p1.start", "p2.start", "first.update", "p1.update", "p2.update", "last.update"}));
    // Reparenting under an inactive object switches it off; back at the root, on.
    GameObject* p2 = pool->transform().child(1)->gameObject();
    GameObject* shelf = make("shelf");
    shelf->setActive(false);
    p2->transform().setParent(&shelf->transform());
    EXPECT_EQ(frame(), (Log{"first.update", "p1.update", "last.update"}));
    p2->transform().setParent(nullptr);
    EXPECT_EQ(frame(), (Log{"first.update", "p1.update", "last.update", "p2.update"}));
}

TEST_F(ActiveListTest, AWalkAskedForDuringTheFrameLeavesTheFrameAsItWas) {
    GameObject* a = make("a");
    GameObject* b = make("b");
    Step* sa = add(a, "a");
    add(b, "b");
    frame();
    int visited = 0;
    sa->onUpdate = [&] { engine->forEachActive([&](Component&) { ++visited; }); };
    EXPECT_EQ(frame(), (Log{"a.update", "b.update"}));
    EXPECT_EQ(visited, 2);
    EXPECT_EQ(frame(), (Log{"a.update", "b.update"}));
}

TEST_F(ActiveListTest, ABatchWakesItsTopObjectsInSceneOrderEachOnce) {
    struct Waker : Component {
        std::string label;
        void awake() override { journal.push_back(label + ".awake"); }
    };
    GameObject* early = make("early");
    Scene& s = engine->activeScene();
    s.beginBatch();
    GameObject* late = s.createObject("late");
    GameObject* underEarly = s.createObject("underEarly", &early->transform());
    GameObject* underLate = s.createObject("underLate", &late->transform());
    for (auto [go, label] : {std::pair{late, "late"}, std::pair{underEarly, "underEarly"}, std::pair{underLate, "underLate"}})
        go->addComponent<Waker>()->label = label;
    journal.clear();
    s.endBatch();
    EXPECT_EQ(journal, (Log{"underEarly.awake", "late.awake", "underLate.awake"}));
}

}  // namespace
