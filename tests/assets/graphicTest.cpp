// The graphics-quality picker, the frame-rate read-out and its switch.

#include "assets/FPSCounter.h"
#include "assets/FrameRateSwitch.h"
#include "assets/graphic.h"
#include "engine/data/PersistentStore.h"
#include "engine/render/QualitySettings.h"
#include "i18n/lang_static.h"
#include "state/StaticValues.h"
#include "support/TestEngine.h"

#include <filesystem>
#include <random>

using namespace engine;

namespace {

// Drives graphic, FrameRateSwitch and FPSCounter in a test engine with quality settings and a
// store in a scratch folder. A saved level passes from StaticValues, or straight from the store,
// through graphic into QualitySettings, and a click sends the new level back to the store. The
// switch saves its state under kSavedKey and keeps an FPSCounter in the persistent scene, where it
// outlives scene changes. StaticValues and the lang_static labels are statics, so the constructor
// sets them up before a picker can start.
class GraphicTest : public test::EngineTest {
protected:
    GraphicTest() {
        std::random_device rd;
        // The random suffix keeps runs at the same time out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("kitten-graphic-" + std::to_string(rd()));
        quality = &engine->addService<QualitySettings>(engine->log());
        store = &engine->addService<PersistentStore>(engine->log(), folder / "save.db");
        StaticValues::bindStore(store, &engine->log());
        // Fixed labels make the expected texts independent of the language an earlier test left
        // behind.
        lang_static::High = "High";
        lang_static::medium = "Medium";
        lang_static::low = "Low";
    }
    // The store is unbound while it still exists. The error_code form of remove_all reports a
    // failure without throwing, and an exception must not leave a destructor.
    ~GraphicTest() override {
        StaticValues::bindStore(nullptr, nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // Built inactive so that the picker cannot start before its label and buttons are assigned;
    // the frames after activation let it start.
    graphic* picker() {
        GameObject* go = make("Quality");
        go->setActive(false);
        auto* g = go->addComponent<graphic>();
        g->qualityLevelText = make("Label")->addComponent<Text>();
        g->leftButton = make("Left")->addComponent<Button>();
        g->rightButton = make("Right")->addComponent<Button>();
        go->setActive(true);
        frames(2);
        return g;
    }

    std::filesystem::path folder;
    QualitySettings* quality = nullptr;
    PersistentStore* store = nullptr;
};

TEST_F(GraphicTest, TheSavedLevelIsClampedAndAppliedWithoutSaving) {
    struct Case {
        int saved;
        int index;
        const char* label;
        bool left, right;
    };
    // There are three levels, 0 to 2, from High down to Low. A saved 7 becomes 2, where only the
    // left button works, and -3 becomes 0, where only the right one does.
    const Case cases[] = {
        {7, 2, "Low", true, false},
        {-3, 0, "High", false, true},
        {1, 1, "Medium", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // Clears away the previous case's picker; the quality and store services are still used
        // after it.
        engine->shutdown();
        StaticValues::qualityLevel = c.saved;
        graphic* g = picker();
        EXPECT_EQ(g->maxQualityLevel, 2);
        EXPECT_EQ(g->currentQualityLevel, c.index);
        EXPECT_EQ(quality->level(), c.index);
        EXPECT_EQ(g->qualityLevelText->text, c.label);
        EXPECT_EQ(g->leftButton->interactable, c.left);
        EXPECT_EQ(g->rightButton->interactable, c.right);
        // Showing a clamped level must not write it back: saving is left to clicks.
        EXPECT_FALSE(store->hasKey("qualityLevel"));
    }
}

TEST_F(GraphicTest, ClicksStepApplyAndSaveEvenAtTheEnds) {
    struct Step {
        bool right;
        int index;
    };
    // The index goes 0, 1, 2, 2, 1: the third right click has nowhere to go, yet it must apply and
    // save like the others.
    const Step steps[] = {{false, 0}, {true, 1}, {true, 2}, {true, 2}, {false, 1}};
    graphic* g = picker();
    for (const Step& s : steps) {
        // Emptied before each click, so a key found afterwards was written by that click even when
        // the index stayed the same.
        store->deleteAll();
        (s.right ? g->rightButton : g->leftButton)->onClick.invoke();
        EXPECT_EQ(g->currentQualityLevel, s.index);
        EXPECT_EQ(quality->level(), s.index);
        ASSERT_TRUE(store->hasKey("qualityLevel"));
        EXPECT_EQ(store->getInt("qualityLevel"), s.index);
    }
}

TEST_F(GraphicTest, LevelsWithOtherNamesShowTheirOwnName) {
    std::vector<QualityLevel> levels = QualitySettings::defaultLevels();
    // The label is chosen by the level's name and not by its index: "1" and "3" have translated
    // labels, while a name without one is shown as it is.
    levels[1].name = "Ultra";
    ASSERT_TRUE(quality->setLevels(levels));
    StaticValues::qualityLevel = 1;
    graphic* g = picker();
    EXPECT_EQ(g->qualityLevelText->text, "Ultra");
    EXPECT_EQ(graphic::labelOf("1"), "High");
    EXPECT_EQ(graphic::labelOf("3"), "Low");
}

TEST(FPSCounterText, RoundsTheRateUp) {
    struct Case {
        float dt;
        const char* text;
    };
    // 1 / 0.016 is 62.5 and becomes 63, while 1 / 0.02 stays 50. A frame time of zero gives 0 and
    // no division.
    const Case cases[] = {{0.016f, "FPS: 63"}, {0.02f, "FPS: 50"}, {1.0f / 30, "FPS: 30"}, {0, "FPS: 0"}};
    for (const Case& c : cases) EXPECT_EQ(FPSCounter::text(c.dt), c.text) << c.dt;
}

TEST_F(GraphicTest, TheSavedLevelHoldsBeforeAnyPickerStarts) {
    const std::pair<int, int> cases[] = {{2, 2}, {1, 1}, {7, 2}, {-1, 0}, {0, 0}};
    for (auto [saved, index] : cases) {
        // Starts at 2 for a saved 0, and at 0 for a saved 1, 2 or 7, so those results differ from
        // the level already in force.
        quality->setLevel(saved == 0 ? 2 : 0);
        store->setInt("qualityLevel", saved);
        graphic::applySavedLevel(*engine);
        EXPECT_EQ(quality->level(), index) << "saved " << saved;
    }
    // Values such as 7 and -1 must be clamped before they reach QualitySettings, which would
    // otherwise warn.
    EXPECT_FALSE(logs->contains(LogLevel::Warning, "does not exist"));
}

TEST_F(GraphicTest, TheFrameRateSwitchPlacesTheReadOutInEveryScene) {
    auto* sw = make("Switch")->addComponent<FrameRateSwitch>();
    sw->button = make("Track")->addComponent<Button>();
    sw->knob = make("Knob")->addComponent<RectTransform>();
    frames(1);
    EXPECT_FALSE(FrameRateSwitch::shown(*engine));
    // The knob sits at -travel for off and at +travel for on.
    EXPECT_FLOAT_EQ(sw->knob->anchoredPosition.x, -sw->travel);

    sw->button->press();
    frames(1);
    ASSERT_TRUE(FrameRateSwitch::shown(*engine));
    EXPECT_FLOAT_EQ(sw->knob->anchoredPosition.x, sw->travel);
    // The fallback 0 differs from the expected 1, so a missing key fails the check; the last check
    // of this test uses 1 for the same reason.
    EXPECT_EQ(store->getInt(FrameRateSwitch::kSavedKey, 0), 1);
    // It lives on through a scene change, and counts there.
    engine->changeScene("next", [](Scene&) {});
    frames(3);
    ASSERT_NE(engine->persistentScene().findComponent<FPSCounter>(), nullptr);
    EXPECT_GT(engine->persistentScene().findComponent<FPSCounter>()->_deltaTime, 0.0f);

    // A new switch in the new scene reads "on", and a click takes the read-out away.
    auto* again = make("Switch")->addComponent<FrameRateSwitch>();
    // This switch is given no knob and has to work without one.
    again->button = make("Track")->addComponent<Button>();
    frames(1);
    again->button->press();
    // Reads off at once, though the counter is looked for in the scene only after another frame.
    EXPECT_FALSE(FrameRateSwitch::shown(*engine));
    frames(1);
    EXPECT_EQ(engine->persistentScene().findComponent<FPSCounter>(), nullptr);
    EXPECT_EQ(store->getInt(FrameRateSwitch::kSavedKey, 1), 0);
}

TEST_F(GraphicTest, ASavedSwitchShowsTheReadOutFromTheStart) {
    // The order matters: the second round must take away the read-out that the first one put up.
    for (int saved : {1, 0}) {
        store->setInt(FrameRateSwitch::kSavedKey, saved);
        FrameRateSwitch::applySaved(*engine);
        frames(1);
        EXPECT_EQ(FrameRateSwitch::shown(*engine), saved == 1) << "saved " << saved;
    }
}

TEST_F(GraphicTest, TheFrameRateCountsRealTimeWhilePaused) {
    auto* counter = make("Fps")->addComponent<FPSCounter>();
    // At scale 0 game time stands still, so a measured value near 0.02 can come only from real
    // time.
    engine->time().timeScale = 0;
    frames(200, 0.02);
    EXPECT_NEAR(counter->_deltaTime, 0.02f, 1e-4);
}

}  // namespace
