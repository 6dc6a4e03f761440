// The city levels' scripts and props: the bonus level's clock, the sausage
// hunts and the arrow, the dog's warning, the rat hunts' counters and
// exits, the free mode's sausage places, and the props.

#include "HomeLevelFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "levels/DealyedActivation.h"
#include "levels/GameController.h"
#include "levels/Out1.h"
#include "levels/Out2.h"
#include "levels/Out3.h"
#include "levels/Out4.h"
#include "levels/Out5.h"
#include "levels/Out6.h"
#include "levels/OutEnd.h"
#include "levels/SelfRotation.h"
#include "levels/off.h"
#include "levels/rotate_wing.h"
#include "levels/strelka.h"
#include "levels/water_kill.h"

#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Fixture for the city levels. Every test starts with a hint panel and a GameController in the
// scene, and reads the outcome of a level from result->finished().
class CityLevelsTest : public test::HomeLevelTest {
protected:
    void SetUp() override {
        hintPanel();
        result = make("Result")->addComponent<GameController>();
        // The free mode test sets StaticValues::level to 11, one below this, and expects it to be
        // still 11 after the win.
        result->currentlevel = 12;
    }
    // Returns the rect of a hidden panel and hands its label back through the reference. The label
    // is a child, so it is hidden with the panel, but a test can read its text at any time.
    RectTransform* counterPanel(Text*& label) {
        GameObject* go = make("Counter");
        auto* rect = go->addComponent<RectTransform>();
        label = make("Count", &go->transform())->addComponent<Text>();
        go->setActive(false);
        return rect;
    }
    // The arrow object, hidden, whose first child carries strelka.
    GameObject* arrowObject() {
        // Also sets pointer to the new strelka, so a test can check where the arrow aims without
        // searching the scene.
        GameObject* go = make("Arrow");
        pointer = make("Pointer", &go->transform())->addComponent<strelka>();
        go->setActive(false);
        return go;
    }
    // A sausage volume far from the kitten's start.
    GameObject* sausage(const char* name, vec3 at, bool shown = true) {
        // The tag Finish is what the level scripts take for the sausage. With shown false the
        // volume touches nothing until a script switches it on.
        GameObject* go = volume(name, at, "Finish");
        go->setActive(shown);
        return go;
    }
    // The kitten walks onto at and back home.
    void visit(Controller* cat, vec3 at) {
        // Both moves are needed: each gives the physics two steps, so the entry and the exit are
        // both reported, and the next visit to the same place counts as a new entry. The kitten
        // ends at the origin.
        moveTo(cat->gameObject(), at);
        moveTo(cat->gameObject(), vec3(0));
    }

    GameController* result = nullptr;
    strelka* pointer = nullptr;
};

// The panel comes up at 10 s showing 59 and loses one each second. At 64.1 s, 54 s later, it shows
// 59 - 54 = 5, written as a single digit. The 0 is reached 59 s after the start of the clock,
// which makes the 69 s of the win.
TEST_F(CityLevelsTest, BonusClockCountsDownWithoutLeadingZeroAndWinsAfter69Seconds) {
    auto* level = make("Level")->addComponent<Out1>();
    Text* label = nullptr;
    level->message = counterPanel(label);
    level->messageText = label;
    frames(1);
    EXPECT_EQ(shown(), lang_static::level10_1);
    run(9.9);
    EXPECT_FALSE(level->message->gameObject()->activeSelf());
    run(0.2);
    EXPECT_TRUE(level->message->gameObject()->activeSelf());
    EXPECT_EQ(label->text, "00:59");
    run(54);  // 64.1 s in
    EXPECT_EQ(label->text, "00:5");
    EXPECT_FALSE(result->finished());
    // Now 68.9 s in and not yet won; with the check at 69.2 s this pins the win to a window of 0.3
    // s.
    run(4.8);
    EXPECT_FALSE(result->finished());
    run(0.3);  // 69.2 s
    EXPECT_EQ(label->text, "00:0");
    EXPECT_TRUE(result->finished());
    // The clock stays up at the moment of the win and goes within the next 0.6 s.
    EXPECT_TRUE(level->message->gameObject()->activeSelf());
    run(0.6);
    EXPECT_FALSE(level->message->gameObject()->activeSelf());
}

TEST_F(CityLevelsTest, LevelElevenStartsTheTrafficAndShowsTheArrowAfterTenSeconds) {
    Controller* cat = kitten(vec3(0));
    // The script sits on the kitten because the kitten's rigid body brings the contacts with the
    // sausage.
    auto* level = cat->gameObject()->addComponent<Out2>();
    level->strelka = arrowObject();
    sausage("Sausage", vec3(6, 0.5f, 0));
    frames(1);
    EXPECT_EQ(shown(), lang_static::level11_1);
    run(1.1);
    // The scene has no spawner, so this warning is the proof that the level asked the kitten to
    // start the traffic about a second in.
    EXPECT_TRUE(logs->contains(LogLevel::Warning, "Kitten: the scene has no CarSpawner; no traffic"));
    // 1.1 + 8.8 = 9.9 s, just short of the ten seconds; the next 0.2 s crosses them.
    run(8.8);
    EXPECT_FALSE(level->strelka->activeSelf());
    run(0.2);
    EXPECT_EQ(shown(), lang_static::level11_2);
    EXPECT_TRUE(level->strelka->activeSelf());
    moveTo(cat->gameObject(), vec3(6, 0, 0));
    EXPECT_TRUE(result->finished());
    EXPECT_FALSE(level->strelka->activeSelf());
    EXPECT_TRUE(cat->moveStan);
}

TEST_F(CityLevelsTest, LevelTwelveShowsEachSausageInTurnAndAFourthTouchDoesNothing) {
    Controller* cat = kitten(vec3(0));
    auto* level = cat->gameObject()->addComponent<Out3>();
    level->strelka = arrowObject();
    GameObject* first = sausage("First", vec3(6, 0.5f, 0));
    // The second and third sausage start hidden and lie on other sides of the origin, so each
    // visit can touch one volume only.
    level->two = sausage("Second", vec3(-6, 0.5f, 0), false);
    level->three = sausage("Third", vec3(0, 0.5f, 6), false);
    // Only the first target is set by hand; the later ones must be set by the level as it shows
    // each sausage.
    pointer->target_sausage = &first->transform();
    steps(2);
    EXPECT_EQ(shown(), lang_static::level12_1);

    visit(cat, vec3(6, 0, 0));
    EXPECT_EQ(level->count, 1);
    EXPECT_EQ(shown(), lang_static::level12_2);
    EXPECT_TRUE(level->two->activeSelf());
    EXPECT_EQ(pointer->target_sausage.get(), &level->two->transform());

    visit(cat, vec3(-6, 0, 0));
    EXPECT_EQ(shown(), lang_static::level12_3);
    EXPECT_TRUE(level->three->activeSelf());
    EXPECT_EQ(pointer->target_sausage.get(), &level->three->transform());
    EXPECT_FALSE(result->finished());

    visit(cat, vec3(0, 0, 6));
    EXPECT_TRUE(result->finished());
    EXPECT_EQ(level->count, 3);

    clearHint();
    // The first volume is still there and still reports contacts. The count goes on to 4, but no
    // hint comes, and the cleared panel would show one if it did.
    visit(cat, vec3(6, 0, 0));
    EXPECT_EQ(level->count, 4);
    EXPECT_EQ(shown(), "");
}

// The hint is the same text on each entry, so it is cleared before every visit; otherwise the
// first warning, still on screen, would satisfy the later checks.
TEST_F(CityLevelsTest, LevelThirteenWarnsOfTheDogOnEveryEntryOfItsArea) {
    Controller* cat = kitten(vec3(0));
    cat->gameObject()->addComponent<Out4>();
    volume("DogArea", vec3(5, 0.5f, 0), "LevelControl");
    steps(2);
    EXPECT_EQ(shown(), lang_static::level13_1);
    for (int entry = 1; entry <= 3; ++entry) {
        clearHint();
        visit(cat, vec3(5, 0, 0));
        EXPECT_EQ(shown(), lang_static::level13_4) << "entry " << entry;
    }
}

TEST_F(CityLevelsTest, TheArrowLooksAtItsSausageAQuarterMetreWest) {
    GameObject* arrow = arrowObject();
    // A hidden arrow would not turn, since its child's script runs only while the parent is
    // active.
    arrow->setActive(true);
    GameObject* target = make("Sausage");
    // The arrow stands at the origin and aims at x - 0.25, here 0, so it must look straight along
    // z. Without the shift forward.x would be about 0.25 / 10 = 0.025, far outside the tolerance
    // of 0.0001.
    target->transform().setPosition(vec3(0.25f, 0, 10));
    pointer->target_sausage = &target->transform();
    steps(1);
    const vec3 forward = pointer->transform()->rotation() * vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 0, 1e-4f);
    EXPECT_NEAR(forward.z, 1, 1e-4f);
    // A sausage eaten leaves the arrow as it was.
    engine->activeScene().destroyNow(*target);
    steps(1);
    EXPECT_NEAR((pointer->transform()->rotation() * vec3(0, 0, 1)).z, 1, 1e-4f);
}

// Fixture for the rat hunts. The level script sits on the rats' parent and counts its children, so
// a rat is caught by taking it away from that parent.
class RatHuntTest : public CityLevelsTest {
protected:
    // Builds a hunt for the level script T and wires its exit, hidden, and its counter panel. It
    // fills rat, exit and label, so it is called once per test.
    template <class T>
    T* hunt(int rats) {
        GameObject* parent = make("Rats");
        // The rats are parented before the script is added, so that it finds its full number of
        // children from the beginning.
        for (int i = 0; i < rats; ++i) rat.push_back(make("Rat", &parent->transform()));
        auto* level = parent->addComponent<T>();
        exit = make("Exit");
        exit->setActive(false);
        level->finish = exit;
        level->message = counterPanel(label);
        level->text = label;
        return level;
    }
    // Frees the rats from index from up to but not including to: catchRats(9, 10) frees one rat.
    // They leave the parent but stay in the scene, and since nothing runs here, all of them go
    // within the same frame.
    void catchRats(int from, int to) {
        for (int i = from; i < to; ++i) rat[size_t(i)]->transform().setParent(nullptr);
    }
    std::vector<GameObject*> rat;
    GameObject* exit = nullptr;
    Text* label = nullptr;
};

// Of 68 rats the tenth catch leaves 58. That catch hides the counter at once, while the exit
// follows between 0.4 and 0.55 s later.
TEST_F(RatHuntTest, LevelFourteenCountsCatchesAndShowsTheExitHalfASecondAfterTheTenth) {
    auto* level = hunt<Out5>(68);
    frames(1);
    EXPECT_EQ(shown(), lang_static::level14_1);
    run(10.1);
    EXPECT_EQ(label->text, lang_static::level14_2 + "0");
    catchRats(0, 9);
    frames(1);
    EXPECT_EQ(label->text, lang_static::level14_2 + "9");
    // Nine catches must not begin the closing; the limit is ten.
    EXPECT_FALSE(level->closing());
    catchRats(9, 10);
    frames(1);
    EXPECT_EQ(label->text, lang_static::level14_2 + "10");
    EXPECT_FALSE(level->message->gameObject()->activeSelf());
    run(0.4);
    EXPECT_FALSE(exit->activeSelf());
    run(0.15);
    EXPECT_TRUE(exit->activeSelf());
}

TEST_F(RatHuntTest, LevelFourteenShowsTheExitWhenTwoRatsAreCaughtInOneStep) {
    hunt<Out5>(68);
    frames(1);
    catchRats(0, 9);
    frames(1);
    // The script never sees exactly ten catches here: the count goes from 9 to 11. A test for
    // equality with ten would miss the moment and the exit would never open.
    catchRats(9, 11);  // 59 to 57 free at once
    frames(1);
    // Only a few frames have passed, long before the panel is due at ten seconds, yet the label is
    // already kept up to date.
    EXPECT_EQ(label->text, lang_static::level14_2 + "11");
    run(0.6);
    EXPECT_TRUE(exit->activeSelf());
    // Once: the exit hidden again by the scene stays hidden.
    exit->setActive(false);
    // One more catch past the limit must not start the closing a second time.
    catchRats(11, 12);
    run(1);
    EXPECT_FALSE(exit->activeSelf());
}

// This label counts down the rats left, not the catches: 3, then 1 after two catches, then 0. The
// exit opens only at 0, again about half a second later.
TEST_F(RatHuntTest, LevelFifteenCountsTheRatsLeftAndOpensTheExitAfterTheLast) {
    hunt<Out6>(3);
    frames(1);
    EXPECT_EQ(shown(), lang_static::level15_1);
    run(10.1);
    EXPECT_EQ(label->text, lang_static::level15_2 + "3");
    catchRats(0, 2);
    frames(1);
    EXPECT_EQ(label->text, lang_static::level15_2 + "1");
    catchRats(2, 3);
    frames(1);
    EXPECT_EQ(label->text, lang_static::level15_2 + "0");
    run(0.4);
    EXPECT_FALSE(exit->activeSelf());
    run(0.15);
    EXPECT_TRUE(exit->activeSelf());
}

TEST_F(CityLevelsTest, FreeModePutsTheSausageAtOneOfItsPlacesAndWinsWithoutProgress) {
    StaticValues::level = 11;
    std::set<float> placesSeen;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // A fixed seed for each round makes the choice of place repeatable, so the test cannot
        // pass or fail by luck.
        engine->random().setSeed(seed);
        GameObject* level = make("Free");
        // Kept inactive until saus and points are filled in, because the script picks the place as
        // it starts.
        level->setActive(false);
        auto* script = level->addComponent<OutEnd>();
        GameObject* saus = make("Sausage");
        script->saus = &saus->transform();
        for (int i = 0; i < 4; ++i) {
            GameObject* p = make("Place");
            p->transform().setPosition(vec3(10.0f * float(i), 0, 0));
            script->points.push_back(&p->transform());
        }
        level->setActive(true);
        frames(1);
        const float x = saus->transform().position().x;
        // The places are at 0, 10, 20 and 30. These are exact as floats and the position is taken
        // over unchanged, so plain equality is enough.
        EXPECT_TRUE(x == 0 || x == 10 || x == 20 || x == 30) << x;
        placesSeen.insert(x);
    }
    // With twelve seeds more than one place must turn up; a script that always took the same one
    // would pass the check above but fail here.
    EXPECT_GT(placesSeen.size(), 1u);

    Controller* cat = kitten(vec3(0, 0, -5));
    // This second script has neither saus nor points: it is here for the hint, the arrow and the
    // win at a touch, and must cope without places.
    auto* script = cat->gameObject()->addComponent<OutEnd>();
    script->strelka = arrowObject();
    volume("Sausage", vec3(6, 0.5f, -5), "Finish");
    steps(2);
    EXPECT_EQ(shown(), lang_static::levelinf_1);
    EXPECT_TRUE(script->strelka->activeSelf());
    result->coin = 4;
    moveTo(cat->gameObject(), vec3(6, 0, -5));
    EXPECT_TRUE(result->finished());
    // The coins already held are kept and added to: 4 before the win, 12 after it.
    EXPECT_EQ(result->coin, 12);
    EXPECT_EQ(StaticValues::level, 11);
    EXPECT_FALSE(script->strelka->activeSelf());
}

// One row for batchSize: the delay and the frame time in seconds, and the batch expected from
// them.
struct BatchCase {
    double delay, dt;
    long long batch;
};

class DelayedBatch : public ::testing::TestWithParam<BatchCase> {};

TEST_P(DelayedBatch, BatchIs200TimesTheRoundedFrameCountAtLeastOne) {
    EXPECT_EQ(DealyedActivation::batchSize(GetParam().delay, GetParam().dt), GetParam().batch);
}

// 2.5 frames round to 2 and 3.5 to 4 (halves go to the even neighbour).
INSTANTIATE_TEST_SUITE_P(Props, DelayedBatch,
                         ::testing::Values(BatchCase{1, 0.02, 10000}, BatchCase{0.05, 0.02, 400},
                                           BatchCase{0.07, 0.02, 800}, BatchCase{0.001, 0.02, 1},
                                           BatchCase{1, 0, 1}, BatchCase{0, 0.02, 1}));

TEST_F(CityLevelsTest, DelayedActivationHidesTheChildrenAndShowsThemAllAfterTheDelay) {
    GameObject* parent = make("Props");
    // Inactive while the children are added, so the script starts with all five already in place.
    parent->setActive(false);
    auto* delayed = parent->addComponent<DealyedActivation>();
    delayed->delay = 2;
    std::vector<GameObject*> child;
    for (int i = 0; i < 5; ++i) child.push_back(make("Child", &parent->transform()));
    parent->setActive(true);
    frames(1);
    for (GameObject* c : child) EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(delayed->childs.size(), 5u);
    // 1.9 s is inside the delay of 2 s, and the next 0.2 s passes it. By then every child must be
    // back and the list emptied.
    run(1.9);
    for (GameObject* c : child) EXPECT_FALSE(c->activeSelf());
    run(0.2);
    for (GameObject* c : child) EXPECT_TRUE(c->activeSelf());
    EXPECT_TRUE(delayed->childs.empty());
    // The generator was re-seeded with the last child's place in the batch.
    Random reseeded(4);
    // Equal next numbers mean an equal state: the fifth child has index 4, hence the seed 4. Any
    // other draw from the engine's generator after the last child would break this.
    EXPECT_EQ(engine->random().next(), reseeded.next());
}

TEST_F(CityLevelsTest, SelfRotationSpinsAtItsSpeedAndOffFollowsTheSwitch) {
    GameObject* fan = make("Fan");
    fan->addComponent<SelfRotation>()->Speed = 90;
    // Sixty frames make one second, so 90 degrees at 1.5 a frame; the tolerance of 1 degree is
    // less than one frame's turn.
    frames(60);
    EXPECT_NEAR(fan->transform().eulerAngles().y, 90, 1.0f);

    GameObject* radio = make("Radio");
    auto* source = radio->addComponent<AudioSource>();
    // A volume that neither setting produces, so a script that left the volume alone would fail
    // both checks.
    source->volume = 0.3f;
    auto* sw = radio->addComponent<off>();
    // With music_or_sound true the script does not listen to StaticValues::sound, so the volume
    // goes up to 1 although sound is off. With false it follows sound and falls to 0.
    sw->music_or_sound = true;
    StaticValues::sound = false;
    steps(1);
    EXPECT_FLOAT_EQ(source->volume, 1);
    sw->music_or_sound = false;
    steps(1);
    EXPECT_FLOAT_EQ(source->volume, 0);
}

TEST_F(CityLevelsTest, TheWingTurnsADegreeAStepAndTheProbeLogsWhatLiesBelowIt) {
    GameObject* wing = make("Wing");
    wing->addComponent<rotate_wing>();
    // The wing turns by physics step and not by elapsed time: 30 steps, 30 degrees.
    steps(30);
    EXPECT_NEAR(wing->transform().eulerAngles().z, 30, 0.01f);

    floor();
    GameObject* high = object("ProbeHigh", vec3(0, 20, 0));
    high->addComponent<water_kill>();
    steps(2);
    // The log keeps its lines, so the check for silence at height 20 has to come before the probe
    // is lowered to 3.
    EXPECT_FALSE(logs->contains(LogLevel::Info, "There is something in front of the object!"));
    high->transform().setPosition(vec3(0, 3, 0));
    steps(1);
    EXPECT_TRUE(logs->contains(LogLevel::Info, "There is something in front of the object!"));
}

}  // namespace
