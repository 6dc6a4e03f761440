// Component lifecycle: hook order, start timing, activation, destruction.

#include "engine/core/Reflect.h"
#include "support/TestEngine.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Records lifecycle hooks as text and compares the sequence with the order the engine promises.
// Recorder components append to this one list, the fixture empties it before a test, and take()
// hands over what has gathered since the last look. A test builds objects, changes flags or
// parents, runs frames and reads the list in between, so it sees which hooks run inside a call and
// which wait for a frame. Frames shorter than the 0.02 s physics step are used where fixedUpdate
// would only clutter the result.
std::vector<std::string> journal;

// Writes every hook it gets into the journal as "name.hook".
class Recorder : public Component {
public:
    std::string label = "r";
    void awake() override { journal.push_back(label + ".awake"); }
    void onEnable() override { journal.push_back(label + ".onEnable"); }
    void start() override { journal.push_back(label + ".start"); }
    void fixedUpdate() override { journal.push_back(label + ".fixedUpdate"); }
    void update() override { journal.push_back(label + ".update"); }
    void onDisable() override { journal.push_back(label + ".onDisable"); }
    void onDestroy() override { journal.push_back(label + ".onDestroy"); }
};

class LifecycleTest : public test::EngineTest {
protected:
    LifecycleTest() {
        // The label is registered as a field so that copying an object carries it over, which the
        // copy test relies on.
        test::registerOnce([] { reflect<Recorder>("Recorder").field("label", &Recorder::label); });
        journal.clear();
    }
    // On an active object addComponent already wakes the component, under the default label "r".
    // Clearing the journal drops those entries, together with whatever was recorded earlier, so
    // call take() first if that matters.
    Recorder* add(GameObject* go, const char* label) {
        auto* r = go->addComponent<Recorder>();
        journal.clear();
        r->label = label;
        return r;
    }
    // Empties the journal as it reads, so a check covers only the hooks since the previous one.
    std::vector<std::string> take() {
        auto out = journal;
        journal.clear();
        return out;
    }
};

using Log = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInOrderOnOneObject) {
    GameObject* go = make("a");
    auto* r = go->addComponent<Recorder>();
    EXPECT_EQ(take(), (Log{"r.awake", "r.onEnable"}));
    // A frame of 0.02 s holds exactly one physics step, which runs after start and before update.
    engine->frame(0.02);
    EXPECT_EQ(take(), (Log{"r.start", "r.fixedUpdate", "r.update"}));
    engine->frame(0.02);
    EXPECT_EQ(take(), (Log{"r.fixedUpdate", "r.update"}));
    r->destroy(go);
    EXPECT_EQ(take(), Log{});  // not before the end of the frame
    // Half a step long, so no fixedUpdate appears; the object still gets its update before it is
    // taken down.
    engine->frame(0.01);
    EXPECT_EQ(take(), (Log{"r.update", "r.onDisable", "r.onDestroy"}));
}

TEST_F(LifecycleTest, ComponentsAreCalledInSceneOrder) {
    GameObject* a = make("a");
    GameObject* b = make("b");
    GameObject* a1 = make("a1", &a->transform());
    // Added in an order unlike the scene's, so a list kept in order of creation would fail. The
    // walk takes an object's components as added, then its children, then the next root, and
    // finishes the starts before the first update.
    add(b, "b");
    add(a1, "a1");
    add(a, "a");
    add(a, "a2");
    engine->frame(0.01);
    EXPECT_EQ(take(), (Log{"a.start", "a2.start", "a1.start", "b.start", "a.update", "a2.update", "a1.update", "b.update"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForAwakeAndStart) {
    engine->time().fixedDeltaTime = 1;  // no physics steps in the way
    GameObject* parent = make("parent");
    GameObject* child = make("child", &parent->transform());
    parent->setActive(false);
    add(child, "c");
    engine->frame(0.01);
    EXPECT_EQ(take(), Log{});
    EXPECT_FALSE(child->activeInHierarchy());
    parent->setActive(true);
    // Waking happens inside setActive, while start waits for the next frame.
    EXPECT_EQ(take(), (Log{"c.awake", "c.onEnable"}));
    engine->frame(0.01);
    EXPECT_EQ(take(), (Log{"c.start", "c.update"}));
    parent->setActive(false);
    EXPECT_EQ(take(), Log{"c.onDisable"});
    parent->setActive(true);
    EXPECT_EQ(take(), Log{"c.onEnable"});  // awake and start run once only
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryFlagAndParentChange) {
    // Each answer is asked for before the next change, so one remembered
    // from before a change would show.
    GameObject* top = make("top");
    GameObject* middle = make("middle", &top->transform());
    GameObject* leaf = make("leaf", &middle->transform());
    GameObject* off = make("off");
    off->setActive(false);
    GameObject* kept = engine->persistentScene().createObject("kept");
    kept->setActive(false);
    EXPECT_TRUE(leaf->activeInHierarchy());
    top->setActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_FALSE(middle->activeInHierarchy());
    top->setActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    // Only the parent changes here: leaf's own flag stays on, so it counts as active again once it
    // leaves this parent.
    leaf->transform().setParent(&off->transform());
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_TRUE(middle->activeInHierarchy());
    leaf->transform().setParent(nullptr);
    EXPECT_TRUE(leaf->activeInHierarchy());
    // Under an object of the kept scene: the tree moves there.
    middle->transform().setParent(&kept->transform());
    EXPECT_FALSE(middle->activeInHierarchy());
    kept->setActive(true);
    EXPECT_TRUE(middle->activeInHierarchy());
    // The copy takes over the flag as it stands now, off, and later changes to the original do not
    // reach it.
    GameObject* copy = engine->activeScene().instantiate(*off);
    EXPECT_FALSE(copy->activeInHierarchy());
    off->setActive(true);
    EXPECT_FALSE(copy->activeInHierarchy()) << "the copy has a flag of its own";
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        void update() override {
            // The flag limits this to one spawn, so the second frame shows only the spawned
            // object's hooks.
            if (!done) add();
            done = true;
        }
        void add() {
            auto* r = scene().createObject("spawned")->addComponent<Recorder>();
            r->label = "s";
        }
        bool done = false;
    };
    engine->time().fixedDeltaTime = 1;
    make("spawner")->addComponent<Spawner>();
    engine->frame(0.01);
    EXPECT_EQ(take(), (Log{"r.awake", "r.onEnable"}));  // woke with the default label inside addComponent
    engine->frame(0.01);
    EXPECT_EQ(take(), (Log{"s.start", "s.update"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndNoStart) {
    GameObject* go = make("a");
    auto* r = add(go, "r");
    r->setEnabled(false);
    // Disabling calls onDisable at once, even though start has not run yet.
    EXPECT_EQ(take(), Log{"r.onDisable"});
    // Long enough for a physics step, so this shows that fixedUpdate is withheld as well as start
    // and update.
    engine->frame(0.02);
    EXPECT_EQ(take(), Log{});
    r->setEnabled(true);
    engine->frame(0.01);
    // The start that was held back runs in the first frame after enabling, ahead of the update.
    EXPECT_EQ(take(), (Log{"r.onEnable", "r.start", "r.update"}));
}

TEST_F(LifecycleTest, DestroyRunsChildrenFirstAndRefsEmpty) {
    GameObject* parent = make("parent");
    GameObject* child = make("child", &parent->transform());
    add(parent, "p");
    auto* c = add(child, "c");
    Ref<GameObject> parentRef = parent;
    Ref<Recorder> childRef = c;
    Ref<Transform> childTransform = &child->transform();
    engine->destroy(parent);
    // destroy() only marks the tree; references stay good until the frame ends.
    EXPECT_TRUE(parentRef);
    engine->frame(0.01);
    auto log = take();
    // The same frame first runs both starts and updates, so only the last four entries belong to
    // the destruction.
    Log tail(log.end() - 4, log.end());
    EXPECT_EQ(tail, (Log{"c.onDisable", "c.onDestroy", "p.onDisable", "p.onDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(childRef.get(), nullptr);
    EXPECT_FALSE(childTransform);
    // An empty reference can still tell that its object was destroyed.
    EXPECT_TRUE(parentRef.destroyed());
    EXPECT_EQ(engine->activeScene().objectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyCountsScaledTime) {
    GameObject* go = make("a");
    Ref<GameObject> ref = go;
    engine->destroy(go, 1.0);
    // The scale is set after the request, so the delay must be counted by the scaled clock as it
    // runs: 0.25 * 0.5 = 0.125 s a frame, and the eighth frame reaches 1.0.
    engine->time().timeScale = 0.5;
    frames(7, 0.25);  // 0.875 s of scaled time
    EXPECT_TRUE(ref);
    engine->frame(0.25);  // 1.0 s
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyComponentAlone) {
    GameObject* go = make("a");
    auto* r = add(go, "r");
    Ref<Recorder> ref = r;
    engine->destroy(r);
    engine->frame(0.01);
    EXPECT_FALSE(ref);
    // The component must leave the object's list too, not just empty its references; the object
    // itself lives on.
    EXPECT_EQ(go->getComponent<Recorder>(), nullptr);
    EXPECT_TRUE(go->components().empty());
}

TEST_F(LifecycleTest, SceneChangeDestroysOldAndKeepsPersistent) {
    GameObject* kept = make("kept");
    add(kept, "k");
    engine->keepAcrossLoads(*kept);
    GameObject* gone = make("gone");
    add(gone, "g");
    Ref<GameObject> keptRef = kept, goneRef = gone;
    engine->changeScene("next", [](Scene& s) {
        auto* r = s.createObject("fresh")->addComponent<Recorder>();
        r->label = "f";  // set before waking: the batch wakes at the end
    });
    engine->frame(0.01);
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(engine->activeScene().name(), "next");
    ASSERT_NE(engine->activeScene().find("fresh"), nullptr);
    auto log = take();
    EXPECT_NE(std::find(log.begin(), log.end(), "g.onDestroy"), log.end());
    // The new scene wakes after everything else in this frame, so its hooks come last and its
    // start is still to come.
    EXPECT_EQ(Log(log.end() - 2, log.end()), (Log{"f.awake", "f.onEnable"}));
}

// References between objects of a copied tree point into the copy.
class Pointer : public Component {
public:
    // One field for each form of reference a copy has to redirect: object, transform, component
    // and a list; the number is a plain value to carry over.
    Ref<GameObject> other;
    Ref<Transform> where;
    Ref<Recorder> recorder;
    std::vector<Ref<GameObject>> list;
    int number = 0;
};
TEST_F(LifecycleTest, CopyRemapsReferencesInsideTheTree) {
    test::registerOnce([] {
        reflect<Pointer>("Pointer")
            .field("other", &Pointer::other)
            .field("where", &Pointer::where)
            .field("recorder", &Pointer::recorder)
            .field("list", &Pointer::list)
            .field("number", &Pointer::number);
    });
    GameObject* outside = make("outside");
    GameObject* root = make("root");
    GameObject* child = make("child", &root->transform());
    auto* rec = add(child, "orig");
    auto* p = root->addComponent<Pointer>();
    p->other = child;
    p->where = &child->transform();
    p->recorder = rec;
    // The list mixes an object inside the tree with one outside it: the first must be redirected
    // to its copy, the second must keep pointing at the original.
    p->list = {child, outside};
    p->number = 7;
    child->transform().setLocalPosition({1, 2, 3});

    GameObject* copy = engine->activeScene().instantiate(*root, {10, 0, 0}, quat(1, 0, 0, 0));
    auto* cp = copy->getComponent<Pointer>();
    ASSERT_NE(cp, nullptr);
    GameObject* copiedChild = copy->transform().child(0)->gameObject();
    EXPECT_NE(copiedChild, child);
    // Without redirection this would still be the original child, and changes made through the
    // copy would reach the wrong object.
    EXPECT_EQ(cp->other.get(), copiedChild);
    EXPECT_EQ(cp->where.get(), &copiedChild->transform());
    EXPECT_EQ(cp->recorder.get(), copiedChild->getComponent<Recorder>());
    EXPECT_EQ(cp->recorder->label, "orig");
    EXPECT_EQ(cp->list[0].get(), copiedChild);
    EXPECT_EQ(cp->list[1].get(), outside);
    EXPECT_EQ(cp->number, 7);
    // The root's new position plus the child's local one: 10 + 1, 2 and 3, with no rotation.
    EXPECT_EQ(copiedChild->transform().position(), vec3(11, 2, 3));
}

TEST_F(LifecycleTest, HookErrorsAreLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void update() override { throw std::runtime_error("boom"); }
    };
    // Created first, so it throws before the good component's turn in the same frame.
    make("bad")->addComponent<Thrower>();
    add(make("good"), "g");
    engine->frame(0.01);
    EXPECT_EQ(logs->count(LogLevel::Error), 1u);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "g.update"), journal.end());
}

}  // namespace
