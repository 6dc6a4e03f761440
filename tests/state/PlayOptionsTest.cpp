// The player's options (ghost, assist mode, cone palette) and the daily
// run's record: saved under keys of their own, read back in the next run,
// a value the game cannot produce read as the initial one; the saved
// game's own save leaves them out; the daily record starts over each day.

#include "engine/core/Engine.h"
#include "engine/data/Settings.h"
#include "state/DailyRun.h"
#include "state/PlayOptions.h"
#include "state/SaveS.h"
#include "support/SavedGame.h"
#include "support/TestEngine.h"

namespace {

class PlayOptionsTest : public test::EngineTest {
protected:
    test::SavedGame store{engine->log(), "kitten-options"};
};

TEST_F(PlayOptionsTest, ComeBackInTheNextRunAndStayOutOfTheSavedGamesOwnSave) {
    SaveS::load();
    EXPECT_EQ(PlayOptions::ghost, 1);
    EXPECT_EQ(PlayOptions::assist, 0);
    EXPECT_EQ(PlayOptions::conePalette, 0);
    PlayOptions::assist = 1;
    SaveS::Save();
    EXPECT_FALSE(store->hasKey("assist")) << "only PlayOptions::save writes the options";
    PlayOptions::ghost = 0;
    PlayOptions::conePalette = 2;
    DailyRun::offer("2026-12-24", 640);
    PlayOptions::save();
    PlayOptions::resetToInitial();
    store.reopen();
    SaveS::load();
    EXPECT_EQ(PlayOptions::ghost, 0);
    EXPECT_EQ(PlayOptions::assist, 1);
    EXPECT_EQ(PlayOptions::conePalette, 2);
    EXPECT_EQ(DailyRun::bestOf("2026-12-24"), 640);
}

TEST_F(PlayOptionsTest, AValueOutOfRangeReadsAsTheInitialOneWithAWarning) {
    store->setInt("conePalette", 7);
    store->setInt("ghost", -1);
    ASSERT_TRUE(store->save());
    SaveS::load();
    EXPECT_EQ(PlayOptions::conePalette, 0);
    EXPECT_EQ(PlayOptions::ghost, 1);
    EXPECT_EQ(logs->entries().size(), 2u);
}

TEST_F(PlayOptionsTest, TheDailyRecordBelongsToItsDay) {
    struct Case {
        const char* day;
        int score;
        bool best;
        int record;
    };
    const Case cases[] = {
        {"2026-12-24", 300, true, 300}, {"2026-12-24", 200, false, 300}, {"2026-12-24", 450, true, 450},
        {"2026-12-25", 100, true, 100},  // a new day starts from nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyRun::offer(c.day, c.score), c.best) << c.day << " " << c.score;
        EXPECT_EQ(DailyRun::bestOf(c.day), c.record) << c.day << " " << c.score;
    }
    EXPECT_EQ(DailyRun::bestOf("2026-12-24"), 0) << "yesterday's record is gone with the day";
}

TEST_F(PlayOptionsTest, TodayComesFromTheClockSettingWhenItHoldsADate) {
    auto& settings = engine->addService<engine::Settings>(engine->log());
    ASSERT_TRUE(settings.loadText(R"({"clock": {"today": "2031-02-03"}})", "test.json"));
    EXPECT_EQ(DailyRun::today(*engine), "2031-02-03");
    EXPECT_NE(DailyRun::seedOf("2031-02-03"), DailyRun::seedOf("2031-02-04"));
    for (const char* bad : {"2031-2-3", "31-02-03xx", "2031-13-01", "yesterday"}) EXPECT_FALSE(DailyRun::isDay(bad)) << bad;
    EXPECT_TRUE(DailyRun::isDay("2031-02-03"));
}

}  // namespace
