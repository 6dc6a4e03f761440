// The home levels' switch volume and growing hazard: what enters a Trigger
// switches its objects, every time; the Trigger's sound follows the
// sound-effect switch; the fire grows to its size and hurts the kitten on
// each entry.

#include "HomeLevelFixture.h"
#include "engine/audio/AudioSource.h"
#include "levels/ObjectGrower.h"
#include "levels/Trigger.h"

#include <string>

using namespace engine;

namespace {

// Adds nothing to the home level; it gives these tests a suite of their own and a base for the two
// parameterised ones below.
class HazardTest : public test::HomeLevelTest {};

// What enters the volume. The name also becomes the end of the test's name, so it may hold only
// letters and digits.
struct EntrantCase {
    const char* name;
    const char* tag;
    bool kitten;  // the kitten itself, else a body moved by code
};

class Entrants : public HazardTest, public ::testing::WithParamInterface<EntrantCase> {};

// The trigger shows its on list first and hides its off list second, so an object in both ends up
// hidden. The order matters: the other way round it would stay visible.
TEST_P(Entrants, EveryEntryShowsOnThenHidesOff) {
    GameObject* door = make("Door");
    GameObject* lamp = make("Lamp");
    GameObject* wall = make("Wall");
    GameObject* both = make("Both");  // listed in both: shown, then hidden
    door->setActive(false);
    lamp->setActive(false);
    auto* trigger = volume("Switch", vec3(3, 0.5f, 0))->addComponent<Trigger>();
    trigger->on = {door, lamp, both};
    trigger->off = {wall, both};
    GameObject* entrant = GetParam().kitten ? kitten(vec3(0, 0, 0))->gameObject() : body("Entrant", vec3(0), GetParam().tag);
    // The kitten is placed by its floor height, while a body's sphere of radius 0.3 is centred
    // half way up the volume, which spans heights 0 to 1.
    const vec3 inside = GetParam().kitten ? vec3(3, 0, 0) : vec3(3, 0.5f, 0);
    steps(2);
    // The second pass shows that the trigger is not used up by the first entry.
    for (int entry = 1; entry <= 2; ++entry) {
        moveTo(entrant, inside);
        EXPECT_TRUE(door->activeSelf()) << "entry " << entry;
        EXPECT_TRUE(lamp->activeSelf()) << "entry " << entry;
        EXPECT_FALSE(wall->activeSelf()) << "entry " << entry;
        EXPECT_FALSE(both->activeSelf()) << "entry " << entry;
        // Someone puts things back; staying inside switches nothing.
        door->setActive(false);
        // Back to the starting state, so that the next entry has something to switch and a trigger
        // that acted on every step inside would be noticed.
        wall->setActive(true);
        steps(3);
        EXPECT_FALSE(door->activeSelf()) << "entry " << entry;
        moveTo(entrant, vec3(0, 0.5f, 0));
        EXPECT_FALSE(door->activeSelf()) << "leaving switches nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Triggers, Entrants,
                         ::testing::Values(EntrantCase{"Kitten", "Player", true},
                                           EntrantCase{"Enemy", "Untagged", false},
                                           EntrantCase{"Rat", "Rat", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The destroyed object stands first in the on list and alone in the off list. A trigger that
// stopped at it would never reach the door, and one that used it would touch an object that is
// gone.
TEST_F(HazardTest, TriggerWithDestroyedObjectsSwitchesTheRest) {
    GameObject* gone = make("Gone");
    GameObject* door = make("Door");
    door->setActive(false);
    auto* trigger = volume("Switch", vec3(3, 0.5f, 0))->addComponent<Trigger>();
    trigger->on = {gone, door};
    trigger->off = {gone};
    engine->activeScene().destroyNow(*gone);
    GameObject* entrant = body("Entrant", vec3(0));
    steps(2);
    moveTo(entrant, vec3(3, 0.5f, 0));
    EXPECT_TRUE(door->activeSelf());
}

TEST_F(HazardTest, TriggerSoundFollowsTheSoundSwitch) {
    struct Case {
        bool sound;
        bool muted;
    };
    for (Case k : {Case{true, false}, Case{false, true}}) {
        StaticValues::sound = k.sound;
        GameObject* go = volume("Chime", vec3(0));
        // The source has to be there before the Trigger is added, because the next check expects
        // mute to be set at that moment, without a frame in between.
        auto* source = go->addComponent<AudioSource>();
        go->addComponent<Trigger>();
        EXPECT_EQ(source->mute, k.muted) << "at creation, sound " << k.sound;
        // The pause panel may flip the switch during the level.
        StaticValues::sound = !k.sound;
        // One frame is enough for the Trigger to take over the changed switch, in either
        // direction.
        frames(1);
        EXPECT_EQ(source->mute, !k.muted) << "after the switch, sound " << !k.sound;
    }
}

struct GrowthCase {
    const char* name;
    vec3 maxSize;
    double before;  // seconds at which it is still growing
    float xBefore;  // its x scale then, give or take a step
    double after;   // seconds by which it has stopped
};

class Growth : public HazardTest, public ::testing::WithParamInterface<GrowthCase> {};

// The scale starts at 1 and gains 1 a second on every axis. With the default size of 10 it is 5
// after 4 s and done after 9 s. In NarrowX x reaches 2 after 1 s, and y and z then jump from 2 to
// 10, since one axis at its size ends the growth for all.
TEST_P(Growth, GrowsOneUnitASecondUntilAnAxisReachesItsSize) {
    const GrowthCase& k = GetParam();
    GameObject* fire = make("Fire");
    auto* grower = fire->addComponent<ObjectGrower>();
    grower->maxSize = k.maxSize;
    const double dt = 0.01;
    // The first frame gets the script started; the times of the case are counted from here.
    frames(1, dt);
    run(k.before, dt);
    const vec3 scale = fire->transform().localScale();
    // The tolerance covers a few steps of 0.01 s, as the exact frame on which growth begins does
    // not matter.
    EXPECT_NEAR(scale.x, k.xBefore, 0.06f);
    EXPECT_EQ(scale.y, scale.x) << "every axis grows alike";
    EXPECT_EQ(scale.z, scale.x);
    run(k.after - k.before, dt);
    EXPECT_EQ(fire->transform().localScale(), k.maxSize) << "snapped onto its size";
    run(2, dt);
    EXPECT_EQ(fire->transform().localScale(), k.maxSize) << "and it stays";
}

INSTANTIATE_TEST_SUITE_P(Fire, Growth,
                         ::testing::Values(GrowthCase{"Defaults", vec3(10), 4, 5, 9.2},
                                           GrowthCase{"NarrowX", vec3(2, 10, 10), 0.9f, 1.9f, 1.1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The y scale of 12 is past the default size of 10, so all three axes are set to 10 in one go: y
// shrinks, x and z jump. Growing x from 3 to 10 would take 7 s, and only 1 s is run.
TEST_F(HazardTest, FireWithAnAxisPastItsSizeSnapsAtOnce) {
    GameObject* fire = make("Fire");
    fire->transform().setLocalScale(vec3(3, 12, 1));
    fire->addComponent<ObjectGrower>();
    run(1);
    EXPECT_EQ(fire->transform().localScale(), vec3(10)) << "an axis past its size: snapped at once";
}

TEST_F(HazardTest, FireHurtsTheKittenOncePerEntry) {
    GameObject* fire = volume("Fire", vec3(3, 0.5f, 0));
    // At the default size of 10 the 1 m box would stretch from x = -2 to 8 and cover the kitten's
    // start, so no separate entries could be made.
    fire->addComponent<ObjectGrower>()->maxSize = vec3(1);  // stays the size it is
    GameObject* robot = body("Robot", vec3(0, 0.5f, 3));
    Controller* cat = kitten(vec3(0, 0, 0));
    steps(2);
    // The later checks count down from 3, so the test stops here if the kitten starts with
    // anything else.
    ASSERT_EQ(health->hp, 3);

    // The robot stays inside the fire from now on, so the kitten's entries must be told apart from
    // its presence.
    moveTo(robot, vec3(3, 0.5f, 0));
    EXPECT_EQ(health->hp, 3) << "only the kitten is hurt";
    for (int entry = 1; entry <= 2; ++entry) {
        moveTo(cat->gameObject(), vec3(3, 0, 0));
        // Twenty steps inside show that the hurt comes with the entry and not with each step. Two
        // entries take hp from 3 to 1, so the kitten never runs out during the test.
        steps(20);
        EXPECT_EQ(health->hp, 3 - entry) << "one point per entry, however long it stays";
        moveTo(cat->gameObject(), vec3(0, 0, 0));
    }
}

}  // namespace
