// The home levels' scripts: their hints at the start, at trigger contacts
// and at the sausage, each once where the level says once; the flower-pot
// and rat counters.

#include "HomeLevelFixture.h"
#include "levels/GameController.h"
#include "levels/Level1.h"
#include "levels/Level2.h"
#include "levels/Level3.h"
#include "levels/Level4.h"
#include "levels/Level4_dop.h"
#include "levels/Level5.h"
#include "levels/Level6.h"
#include "levels/Level7.h"
#include "levels/Level8.h"
#include "levels/Level9.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Fixture for the home levels' scripts. The panel is made first, so a script added later finds it
// when it sends its opening hint.
class LevelScriptsTest : public test::HomeLevelTest {
protected:
    void SetUp() override { hintPanel(); }

    // A counter panel, hidden, with its label.
    RectTransform* counterPanel(Text*& label) {
        GameObject* go = make("Counter");
        auto* rect = go->addComponent<RectTransform>();
        label = make("Count", &go->transform())->addComponent<Text>();
        go->setActive(false);
        return rect;
    }
};

struct StartHintCase {
    const char* name;
    // A plain function pointer, so that one table can hold scripts of different types.
    Component* (*add)(GameObject*);
    // A pointer and not a copy: the table is built before the fixture's constructor picks the
    // language, so the text has to be read while the test runs.
    const std::string* hint;
};

// Returns the base type, which gives add<Level1>, add<Level2> and the others the same signature.
template <class T>
Component* add(GameObject* go) {
    return go->addComponent<T>();
}

class StartHints : public LevelScriptsTest, public ::testing::WithParamInterface<StartHintCase> {};

// Adding the script says nothing yet; the hint comes with the first frame.
TEST_P(StartHints, TheGoalIsToldAsTheLevelBegins) {
    GetParam().add(make("Level"));
    EXPECT_EQ(shown(), "");
    frames(1);
    EXPECT_EQ(shown(), *GetParam().hint);
    // shown() is also empty while the panel is hidden, so with an empty hint the check above would
    // pass even if nothing had been said.
    EXPECT_FALSE(GetParam().hint->empty());
}

INSTANTIATE_TEST_SUITE_P(Levels, StartHints,
                         ::testing::Values(StartHintCase{"Level1", add<Level1>, &lang_static::level1_1},
                                           StartHintCase{"Level2", add<Level2>, &lang_static::level2_1},
                                           StartHintCase{"Level5", add<Level5>, &lang_static::level5_1},
                                           StartHintCase{"Level6", add<Level6>, &lang_static::level6_1},
                                           StartHintCase{"Level7", add<Level7>, &lang_static::level7_1},
                                           StartHintCase{"Level8", add<Level8>, &lang_static::level8_1},
                                           StartHintCase{"Level9", add<Level9>, &lang_static::level9_1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelScriptsTest, SecondPhaseOfLevelFourSpeaksWhenSwitchedOn) {
    GameObject* angry = make("AngryBoy");
    angry->addComponent<Level4_dop>();
    // Hidden before any frame has run, so the script has not started; two seconds in this state
    // must pass in silence.
    angry->setActive(false);
    run(2);
    EXPECT_EQ(shown(), "");
    angry->setActive(true);
    frames(1);
    EXPECT_EQ(shown(), lang_static::level4_2);
}

// The two hints are independent: the robot warning comes from the kitten entering the script's own
// volume, the run-out hint from the result screen's sausage flag. Each has a flag on the level,
// bot and saus, that is up once its hint was given.
TEST_F(LevelScriptsTest, LevelOneWarnsOfTheRobotOnceAndSaysToRunOutOnceWithTheSausage) {
    auto* result = make("Screen")->addComponent<GameController>();
    GameObject* near = volume("RobotCircuit", vec3(5, 0.5f, 0));
    auto* level = near->addComponent<Level1>();
    GameObject* robot = body("Robot", vec3(5, 0.5f, 3));
    Controller* cat = kitten(vec3(0, 0, 0));
    steps(2);
    EXPECT_EQ(shown(), lang_static::level1_1);

    // The robot stays in the volume for the rest of the test, so the kitten's entry must be
    // noticed with another body already inside.
    moveTo(robot, vec3(5, 0.5f, 0));
    EXPECT_EQ(shown(), lang_static::level1_1) << "only the kitten is warned";
    EXPECT_FALSE(level->bot);

    moveTo(cat->gameObject(), vec3(5, 0, 0));
    EXPECT_EQ(shown(), lang_static::level1_2);
    EXPECT_TRUE(level->bot);
    clearHint();
    // Out and in again makes a second real entry; merely staying inside would not prove that the
    // warning is given once.
    moveTo(cat->gameObject(), vec3(0, 0, 0));
    moveTo(cat->gameObject(), vec3(5, 0, 0));
    EXPECT_EQ(shown(), "") << "the warning comes once";

    steps(10);
    EXPECT_EQ(shown(), "") << "no run-out hint before the sausage";
    // Set by hand instead of letting the kitten eat a sausage; the script picks it up on the next
    // physics step.
    result->sasuage = true;
    steps(1);
    EXPECT_EQ(shown(), lang_static::level1_3);
    EXPECT_TRUE(level->saus);
    clearHint();
    steps(10);
    EXPECT_EQ(shown(), "") << "the run-out hint comes once";
}

// Level1 looks at the result screen's sausage flag as it runs. With no GameController in the scene
// it must still give its opening hint, then go on without a warning.
TEST_F(LevelScriptsTest, LevelOneWithoutResultScreenWaitsQuietly) {
    make("Level")->addComponent<Level1>();
    steps(5);
    EXPECT_EQ(shown(), lang_static::level1_1);
    EXPECT_EQ(logs->count(LogLevel::Warning), 0u);
}

// One tagged volume and the hint that touching it must give. Each level also has a row with a tag
// it does not answer to.
struct ContactCase {
    const char* name;
    Component* (*add)(GameObject*);
    const char* tag;
    const std::string* hint;  // null: no hint
};

class Contacts : public LevelScriptsTest, public ::testing::WithParamInterface<ContactCase> {};

// The script sits on the kitten, whose rigid body brings the contacts.
TEST_P(Contacts, EachTouchOfATaggedVolumeRepeatsItsHint) {
    const ContactCase& k = GetParam();
    Controller* cat = kitten(vec3(0, 0, 0));
    k.add(cat->gameObject());
    volume("Volume", vec3(4, 0.5f, 0), k.tag);
    steps(2);
    // A case without a hint expects the empty text, which is what shown() gives while the panel
    // stays hidden.
    const std::string expected = k.hint ? *k.hint : std::string();
    for (int touch = 1; touch <= 2; ++touch) {
        // Removes the opening hint on the first pass and the last touch's hint on the second, so
        // only a new hint can be seen.
        clearHint();
        moveTo(cat->gameObject(), vec3(4, 0, 0));
        EXPECT_EQ(shown(), expected) << "touch " << touch;
        moveTo(cat->gameObject(), vec3(0, 0, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Contacts,
    ::testing::Values(ContactCase{"Level3Grate", add<Level3>, "reshetka", &lang_static::level3_1},
                      ContactCase{"Level3Button", add<Level3>, "Button", &lang_static::level3_2},
                      ContactCase{"Level3Food", add<Level3>, "Eat", &lang_static::level3_3},
                      ContactCase{"Level3Other", add<Level3>, "hit", nullptr},
                      ContactCase{"Level4Grate", add<Level4>, "reshetka", &lang_static::level4_1},
                      ContactCase{"Level4Food", add<Level4>, "Eat", &lang_static::level4_3},
                      ContactCase{"Level4Button", add<Level4>, "Button", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The label shows the pots left, counted as children of plants, from 11 down to 0. A hint comes at
// the first broken pot and at the last, and none in between.
TEST_F(LevelScriptsTest, LevelSixCountsTheFlowerPotsAndHintsAtTheFirstAndTheLast) {
    GameObject* pots = make("Plants");
    std::vector<GameObject*> pot;
    for (int i = 0; i < 11; ++i) pot.push_back(make("Pot", &pots->transform()));
    auto* level = make("Level")->addComponent<Level6>();
    level->plants = &pots->transform();
    Text* count = nullptr;
    level->obj = counterPanel(count);
    level->text = count;
    GameObject* counter = level->obj->gameObject();

    steps(1);
    EXPECT_EQ(shown(), lang_static::level6_1);
    // 2.9 s is just before the counter is due at 3 s, and the next 0.2 s passes it; show_count
    // changes together with the panel.
    run(2.9);
    EXPECT_FALSE(counter->activeSelf());
    EXPECT_FALSE(level->show_count);
    run(0.2);
    EXPECT_TRUE(counter->activeSelf());
    EXPECT_TRUE(level->show_count);
    // Half a second for the counter's pop-in to end, after which its scale must be exactly 1.
    run(0.5);
    EXPECT_EQ(counter->transform().localScale(), vec3(1));
    EXPECT_EQ(count->text, lang_static::level6_4 + "11");

    // A broken pot leaves its parent; the hints come on the physics step after.
    const std::string none;
    // broken counts from 1, so pot[broken - 1] is the pot that leaves. After the first the label
    // says 10 and level6_2 is shown; after the eleventh it says 0 and level6_3 is shown.
    for (int broken = 1; broken <= 11; ++broken) {
        clearHint();
        pot[broken - 1]->transform().setParent(nullptr);
        steps(3);
        const std::string& expected = broken == 1 ? lang_static::level6_2 : broken == 11 ? lang_static::level6_3 : none;
        EXPECT_EQ(shown(), expected) << broken << " broken";
        EXPECT_EQ(count->text, lang_static::level6_4 + std::to_string(11 - broken)) << broken << " broken";
    }
    EXPECT_TRUE(level->plantsShow);
    EXPECT_TRUE(level->end);
    clearHint();
    steps(10);
    EXPECT_EQ(shown(), "") << "the run-out hint comes once";
}

// After two seconds the panel, due at three, is still hidden, so the label must keep the text put
// there by hand.
TEST_F(LevelScriptsTest, LevelSixCounterStaysUntilItsPanelIsUp) {
    GameObject* pots = make("Plants");
    for (int i = 0; i < 11; ++i) make("Pot", &pots->transform());
    auto* level = make("Level")->addComponent<Level6>();
    level->plants = &pots->transform();
    Text* count = nullptr;
    level->obj = counterPanel(count);
    level->text = count;
    count->text = "before";
    run(2);
    EXPECT_EQ(count->text, "before");
}

// The script sits on the rats' parent and counts its children. The label shows how many are left,
// and the exit opens on the frame on which none is.
TEST_F(LevelScriptsTest, LevelEightShowsTheRatCounterAtTenSecondsAndTheExitWhenNoRatIsLeft) {
    GameObject* rats = make("Rats");
    std::vector<GameObject*> rat;
    for (int i = 0; i < 3; ++i) rat.push_back(make("Rat", &rats->transform()));
    auto* level = rats->addComponent<Level8>();
    GameObject* exit = make("Exit");
    exit->setActive(false);
    level->finish = exit;
    Text* count = nullptr;
    level->message = counterPanel(count);
    level->text = count;
    GameObject* counter = level->message->gameObject();

    frames(1);
    EXPECT_EQ(shown(), lang_static::level8_1);
    run(9.9);
    EXPECT_FALSE(counter->activeSelf());
    run(0.2);
    EXPECT_TRUE(counter->activeSelf());
    // Read shortly after the ten seconds, while the pop-in is still in its first part.
    EXPECT_LT(counter->transform().localScale().x, 0.5f) << "pops in from nothing";
    EXPECT_EQ(count->text, lang_static::level8_2 + "3");
    run(0.5);
    EXPECT_EQ(counter->transform().localScale(), vec3(1));

    // A rat is gone from the count whether it leaves its parent or is destroyed: 3 - 1 - 1 = 1.
    rat[0]->transform().setParent(nullptr);
    engine->activeScene().destroyNow(*rat[1]);
    frames(1);
    EXPECT_EQ(count->text, lang_static::level8_2 + "1");
    EXPECT_FALSE(exit->activeSelf());

    rat[2]->transform().setParent(nullptr);
    frames(1);
    EXPECT_TRUE(exit->activeSelf());
    EXPECT_EQ(count->text, lang_static::level8_2 + "0");
    // The script switches the exit on in each frame with no rat left, so hiding it lasts no longer
    // than one frame.
    exit->setActive(false);
    frames(1);
    EXPECT_TRUE(exit->activeSelf()) << "shown again every frame";
}

}  // namespace
