// The paw sweep: its ray directions and order, pushing and breaking props,
// and the prop counter.

#include "KittenFixture.h"
#include "player/Damage.h"
#include "player/Des_count.h"
#include "support/Listening.h"

using namespace engine;
using test::KittenTest;

namespace {

// The sweep turns a full circle in 14 equal steps of about 25.7 degrees, so rays 0 and 14 share
// one direction and ray 7 falls exactly opposite. Ray 3 stands at about 77.1 degrees, where x is
// sin 77.1 = 0.975, just over the 0.97 asked for.
TEST_F(KittenTest, FifteenRaysCircleFromBehindToBehind) {
    Controller* c = kitten();
    ASSERT_EQ(c->tolDirections.size(), 15u);
    struct Ray {
        int index;
        vec3 direction;
    };
    for (Ray r : {Ray{0, vec3(0, 0, -1)}, Ray{7, vec3(0, 0, 1)}, Ray{14, vec3(0, 0, -1)}}) {
        EXPECT_NEAR(c->tolDirections[r.index].x, r.direction.x, 1e-5f) << "ray " << r.index;
        EXPECT_NEAR(c->tolDirections[r.index].z, r.direction.z, 1e-5f) << "ray " << r.index;
    }
    EXPECT_GT(c->tolDirections[3].x, 0.97f) << "the right side comes before the front";
    // -257 is ~(1 << 8): every layer but 8, the one the fixture puts the kitten on, so its own
    // capsule cannot stop a ray.
    EXPECT_EQ(c->hitMask, -257);
}

// A lone ray has no gap to divide the circle by: count - 1 is zero here. A NaN direction would
// fail the check, which pins the ray to straight behind.
TEST_F(KittenTest, OneRaySweepStillPointsSomewhere) {
    Controller* c = kitten();
    c->tolRayCount = 1;
    c->PrecomputeTolDirections();
    ASSERT_EQ(c->tolDirections.size(), 1u);
    EXPECT_NEAR(c->tolDirections[0].z, -1, 1e-6f);
}

// What a paw does with things placed around a kitten facing +Z.
struct SweepCase {
    const char* name;
    // The wall is untagged and stands 2 units back, where ray 0 points; meeting it ends the sweep
    // before any ray reaches the box ahead.
    bool wallBehind;
    float propDistance;  // ahead; 0: no prop
    bool pushed;
};

class PawSweep : public KittenTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(PawSweep, TheFirstRayThatHitsDecides) {
    floor();
    Controller* c = kitten();
    GameObject* box = nullptr;
    if (GetParam().wallBehind) prop("Wall", vec3(0, 0.3f, -2));
    if (GetParam().propDistance > 0) box = prop("Box", vec3(0, 0.3f, GetParam().propDistance), "hit");
    steps(1);
    c->pawl();
    EXPECT_TRUE(animator->getTrigger("PawL")) << "the trigger fires whatever the sweep found";
    if (box) {
        const vec3 v = box->getComponent<Rigidbody>()->velocity();
        // The velocity is read with no step after the paw, so the push has to show on the body at
        // once.
        EXPECT_EQ(v.z > 1, GetParam().pushed) << "velocity " << v.z;
        if (GetParam().pushed) {
            // 24 along the way from the kitten to the box, and 12 up, on a 1 kg box.
            const vec3 expected = glm::normalize(box->transform().position()) * 24.0f + vec3(0, 12, 0);
            // The kitten stands at the origin, so the box's position is also the way to it. (0,
            // 0.3, 2) has length 2.022, which gives y = 3.56 + 12 = 15.56 and z = 23.73.
            EXPECT_NEAR(v.y, expected.y, 0.3f);
            EXPECT_NEAR(v.z, expected.z, 0.3f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sweep, PawSweep,
                         ::testing::Values(SweepCase{"PropAhead", false, 2, true},
                                           SweepCase{"WallBehindComesFirst", true, 2, false},
                                           SweepCase{"PropOutOfReach", false, 6, false},
                                           SweepCase{"NothingAround", false, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The box stands where the PropAhead case gets pushed, so its stillness here comes from moveStan,
// which stops the animation trigger as well as the sweep.
TEST_F(KittenTest, StunnedPawsDoNothing) {
    floor();
    Controller* c = kitten();
    GameObject* box = prop("Box", vec3(0, 0.3f, 2), "hit");
    steps(1);
    c->moveStan = true;
    c->pawr();
    EXPECT_FALSE(animator->getTrigger("PawR"));
    EXPECT_NEAR(box->getComponent<Rigidbody>()->velocity().z, 0, 1e-5f);
}

TEST_F(KittenTest, RatsAreCaughtByThePawAndByTouch) {
    std::vector<std::string> caught;
    // The listener writes to caught by reference, so caught is declared first and outlives it.
    test::Listening listening{Controller::ratHit, [&](GameObject& rat) { caught.push_back(rat.name()); }};
    floor();
    Controller* c = kitten();
    GameObject* ratA = object("RatA", vec3(0, 0.3f, 2));
    // The tag and collider sit on the child, yet the name expected is RatA: the event hands over
    // the rat above the collider that was hit.
    GameObject* body = object("Body", vec3(0, 0.3f, 2), &ratA->transform());
    body->setTag("Rat");
    body->addComponent<BoxCollider>()->size = vec3(0.4f);
    steps(1);
    c->pawl();
    EXPECT_EQ(caught, std::vector<std::string>{"RatA"});

    GameObject* ratB = object("RatB", vec3(0, 0.3f, -1));
    // Placed at the height of the capsule's centre, the trigger overlaps the kitten from the
    // start, so nobody has to move.
    GameObject* feelers = object("Feelers", vec3(0, 0.5f, 0), &ratB->transform());
    feelers->setTag("Rat");
    auto* trigger = feelers->addComponent<SphereCollider>();
    trigger->isTrigger = true;
    steps(2);
    // Two frames of overlap must still report RatB only once.
    EXPECT_EQ(caught, (std::vector<std::string>{"RatA", "RatB"}));
}

// Three vases under a Des_count with count_angry 1.
class PropCounterTest : public KittenTest {
protected:
    void SetUp() override {
        floor();
        shelf = object("Shelf", vec3(0));
        counter = shelf->addComponent<Des_count>();
        // The angry pair of lists switches when one vase is left, the other pair when none is.
        counter->count_angry = 1;
        for (const char* name : {"Calm", "Angry", "Done", "Busy"}) flags.push_back(make(name));
        flags[1]->setActive(false);
        flags[2]->setActive(false);
        counter->angry = {flags[1]};
        counter->angrydeactive = {flags[0]};
        counter->active = {flags[2]};
        counter->deactive = {flags[3]};
        for (int i = 0; i < 3; ++i) {
            // The vases stand at x = -6, 0 and 6, so only vases[1] is straight ahead; the outer
            // two are about 6.3 units from the origin.
            GameObject* vase = prop("Vase", vec3(float(i) * 6 - 6, 0.3f, 2), "hitLvl4", &shelf->transform());
            auto* damage = vase->addComponent<Damage>();
            // Fire is the vase's only child, which the tests below rely on when they fetch
            // child(0). It hangs under the vase, not the shelf, so it does not add to the shelf's
            // child count.
            GameObject* fire = make("Fire", &vase->transform());
            fire->setActive(false);
            damage->fire = fire;
            vases.push_back(vase);
        }
    }
    GameObject* shelf = nullptr;
    Des_count* counter = nullptr;
    std::vector<GameObject*> flags;  // Calm, Angry, Done, Busy
    std::vector<GameObject*> vases;
};

TEST_F(PropCounterTest, ListsSwitchAsPropsBreak) {
    struct Step {
        int left;
        bool calm, angry, done, busy;
    };
    steps(1);
    // The row index is the number of vases broken. Angry stays on in the last row: reaching zero
    // adds Done and turns Busy off without undoing the earlier switch.
    const Step expected[] = {{3, true, false, false, true}, {2, true, false, false, true},
                             {1, false, true, false, true}, {0, false, true, true, false}};
    for (int broken = 0; broken <= 3; ++broken) {
        const Step& e = expected[broken];
        if (broken > 0) vases[size_t(broken - 1)]->getComponent<Damage>()->des();
        // A frame passes between the break and the checks, giving the counter its turn to switch
        // the flags.
        steps(1);
        EXPECT_EQ(shelf->transform().childCount(), e.left);
        EXPECT_EQ(flags[0]->activeSelf(), e.calm) << e.left << " left";
        EXPECT_EQ(flags[1]->activeSelf(), e.angry) << e.left << " left";
        EXPECT_EQ(flags[2]->activeSelf(), e.done) << e.left << " left";
        EXPECT_EQ(flags[3]->activeSelf(), e.busy) << e.left << " left";
    }
}

TEST_F(PropCounterTest, APawBreaksAVaseThatVanishesFiveSecondsLater) {
    Controller* c = kitten();
    steps(1);
    // A Ref tests false once its object is destroyed, where the raw pointer in vases would dangle.
    Ref<GameObject> vase = vases[1];  // straight ahead
    GameObject* fire = vase->transform().child(0)->gameObject();
    c->pawl();
    EXPECT_TRUE(fire->activeSelf());
    EXPECT_EQ(vase->transform().parent(), nullptr) << "detached at once";
    EXPECT_GT(vase->getComponent<Rigidbody>()->velocity().z, 1) << "and pushed";
    steps(1);
    EXPECT_EQ(shelf->transform().childCount(), 2);
    // The single frame above plus 4.9 s stays short of 5 s; the next 0.2 s carries it past.
    run(4.9, 0.02);
    EXPECT_TRUE(vase);
    run(0.2, 0.02);
    EXPECT_FALSE(vase) << "destroyed 5 s after breaking";
}

TEST_F(PropCounterTest, TheKittenRunningIntoAVaseBreaksIt) {
    kitten(vec3(0, 0, 0));
    steps(1);
    press(Key::W);
    // W stays down throughout. The capsule's front starts at z = 0.3 and the vase's near face is
    // at 1.7, so the kitten has 1.4 units to cover in half a second. The vase still exists
    // afterwards, well inside its 5 s, so reading it through the raw pointer is valid.
    run(0.5, 0.02);
    EXPECT_EQ(vases[1]->transform().parent(), nullptr);
    EXPECT_TRUE(vases[1]->transform().child(0)->gameObject()->activeSelf());
}

}  // namespace
