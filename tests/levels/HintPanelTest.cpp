// The hint panel: a hint pops in, stays 10.5 s and hides; a new hint
// replaces it at once; level scripts without a panel log once and go on.

#include "HomeLevelFixture.h"
#include "levels/Level2.h"
#include "levels/Level5.h"

#include <algorithm>

using namespace engine;

namespace {

// Creates the panel and runs one frame, so that PopUp has started before a test sends its first
// hint.
class HintPanelTest : public test::HomeLevelTest {
protected:
    void SetUp() override {
        hintPanel();
        frames(1);
    }
    // A coarse frame time keeps the long waits short to run. The times in these tests are
    // multiples of it, so that they fall on whole frames.
    static constexpr double dt = 0.05;
};

// The pop-in lasts half a second. At 0.25 s OutQuad gives 1 - 0.5 * 0.5 = 0.75, hence the bounds
// of 0.5 and 1.
TEST_F(HintPanelTest, HintPopsInAndHidesAfterTenAndAHalfSeconds) {
    popup->message("Find the sausage");
    EXPECT_EQ(shown(), "Find the sausage");
    // No frame has run since the message, so the scale is set to 0 by the call itself.
    EXPECT_EQ(panelScale(), 0) << "pops in from nothing";
    run(0.25, dt);
    EXPECT_GT(panelScale(), 0.5f) << "OutQuad is past half way at half time";
    EXPECT_LT(panelScale(), 1);
    run(0.35, dt);
    EXPECT_EQ(panelScale(), 1);
    run(9.8, dt);
    EXPECT_EQ(shown(), "Find the sausage") << "10.4 s after the hint";
    run(0.2, dt);
    EXPECT_FALSE(panel()->activeSelf()) << "10.6 s after the hint";
}

struct SecondHintCase {
    const char* name;
    double after;  // seconds between the two hints
};

class SecondHint : public HintPanelTest, public ::testing::WithParamInterface<SecondHintCase> {};

// Checks that neither the first hint's pop-in nor its hiding still acts on the panel once the
// second hint is there.
TEST_P(SecondHint, ReplacesTheFirstAndStaysItsFullTime) {
    const double after = GetParam().after;
    popup->message("first");
    run(after, dt);
    popup->message("second");
    EXPECT_EQ(shown(), "second");
    EXPECT_EQ(panelScale(), 0) << "the second hint pops in from nothing";
    run(0.6, dt);
    EXPECT_EQ(panelScale(), 1);
    // Past the moment the first hint would have hidden.
    const double checked = std::max(0.6, 10.6 - after);
    run(checked - 0.6, dt);
    EXPECT_EQ(shown(), "second") << "the first hint's time is up, the second stays";
    run(10.3 - checked, dt);
    EXPECT_EQ(shown(), "second") << "10.3 s after the second hint";
    run(0.4, dt);
    EXPECT_FALSE(panel()->activeSelf()) << "10.7 s after the second hint";
    // Read from the label directly, because shown() gives an empty text for a hidden panel.
    EXPECT_EQ(popup->messageLabel->text, "second") << "the first is never restored";
}

INSTANTIATE_TEST_SUITE_P(Hints, SecondHint,
                         ::testing::Values(SecondHintCase{"DuringThePopIn", 0.25}, SecondHintCase{"ThreeSecondsIn", 3},
                                           SecondHintCase{"JustBeforeTheEnd", 10.2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HintPanelTest, HintsFollowTheTimeScale) {
    popup->message("paused");
    engine->time().timeScale = 0;
    frames(1);
    const float stood = panelScale();
    // Twenty seconds is nearly twice a hint's stay, so a hint running on unscaled time would be
    // gone by the next line.
    run(20, dt);
    EXPECT_EQ(shown(), "paused");
    EXPECT_EQ(panelScale(), stood) << "the pop-in stands still too";
    EXPECT_LT(stood, 0.1f);
    engine->time().timeScale = 1;
    run(10.7, dt);
    EXPECT_FALSE(panel()->activeSelf());
}

TEST_F(HintPanelTest, TheSceneHintPanelIsTheOneCreated) { EXPECT_EQ(PopUp::instance.get(), popup); }

// Built on the plain home level so that no panel exists at first. Until hintPanel() is called
// popup is null, and shown() and panel() must not be used.
class NoHintPanelTest : public test::HomeLevelTest {};

TEST_F(NoHintPanelTest, LevelScriptsLogTheMissingPanelOnceAndGoOn) {
    make("Level2")->addComponent<Level2>();
    make("Level5")->addComponent<Level5>();
    frames(2);
    // Both scripts send a hint as they start, but the warning is logged once for the scene and not
    // once for each script.
    EXPECT_EQ(logs->count(LogLevel::Warning), 1u);
    EXPECT_TRUE(logs->contains(LogLevel::Warning, "PopUp: the scene has no hint panel; hints are skipped"));

    // A panel that comes later takes the hints, and a later loss is logged again.
    hintPanel();
    frames(1);
    PopUp::hint(*popup, "late");
    EXPECT_EQ(shown(), "late");
    engine->activeScene().destroyNow(*popup->gameObject());
    // No frame follows, so the new Level2 does not send its own opening hint; the second warning
    // comes from this call alone.
    PopUp::hint(*make("Caller")->addComponent<Level2>(), "lost");
    EXPECT_EQ(logs->count(LogLevel::Warning), 2u);
}

}  // namespace
