// The leaderboard: rows sorted by rank from a delivery, a faulty delivery
// dropped whole, and the local source's table of this player's best runs
// in the saved game's file.

#include "engine/core/Scene.h"
#include "engine/data/PersistentStore.h"
#include "engine/ui/RectTransform.h"
#include "escape/Leaderboard.h"
#include "escape/LocalLeaderboard.h"
#include "i18n/lang_static.h"
#include "support/TestEngine.h"

#include <sqlite3.h>

#include <filesystem>

using namespace engine;

namespace {

// Checks the leaderboard view against a source whose answers the test controls, and the local
// board against a real SQLite file in a temporary directory. view() sets the static source, wires
// the list while it is inactive and switches it on last, which starts the request. Answers come in
// a later frame, so a test runs frames before it reads the list with rows().
class LeaderboardTest : public test::EngineTest {
protected:
    // The expected rows contain English label texts such as "Rank: 1", so the language is fixed
    // first.
    LeaderboardTest() { lang_static::en(); }
    // remove_all accepts a path that does not exist, so tests that never write a file need no
    // special case.
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The view with a row template (inactive, inside the list) and its list.
    Leaderboard* view(LeaderboardSource* source) {
        Leaderboard::source = source;
        GameObject* list = make("List");
        // Adding the board to an active list would enable it before board and content are set.
        list->setActive(false);
        auto* content = make("Content", &list->transform())->addComponent<RectTransform>();
        GameObject* row = make("Row", content->transform());
        row->addComponent<RectTransform>()->sizeDelta = vec2(760, 50);
        auto* data = row->addComponent<DataBoard>();
        data->rank = make("Rank", &row->transform())->addComponent<Text>();
        data->nick = make("Name", &row->transform())->addComponent<Text>();
        data->score = make("Score", &row->transform())->addComponent<Text>();
        // The template stays hidden; rows() also skips it by identity.
        row->setActive(false);
        auto* board = list->addComponent<Leaderboard>();
        board->board = data;
        board->content = content;
        list->setActive(true);
        return board;
    }
    // The rows shown, in order: "rank|name|score".
    std::vector<std::string> rows(Leaderboard& b) {
        std::vector<std::string> out;
        for (Transform* t : b.content->transform()->children()) {
            // Replaced rows can still be children while they wait for destruction, so they are
            // left out, as is the template.
            if (t == b.board->transform() || t->gameObject()->destroyPending()) continue;
            auto* d = t->gameObject()->getComponent<DataBoard>();
            out.push_back(d->rank->text + "|" + d->nick->text + "|" + d->score->text);
        }
        return out;
    }
    // The test's name is part of the path, so tests do not share a saved game. GoogleTest has
    // already set the current test when the fixture is constructed.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("kitten-leaderboard-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// A source that answers with what the case gives it, a frame later.
class FixedSource : public LeaderboardSource {
public:
    std::vector<Entry> entries;
    bool success = true;
    // -1 means that nothing has been submitted.
    int submitted = -1;
    void requestEntries(Component& host, int, Delivery done) override {
        // The lambda captures nothing and gets its data as parameters, because parameters are
        // copied into the coroutine's frame. Captures would live in the temporary lambda, which is
        // gone by the time the routine resumes in the next frame.
        host.startRoutine([](std::vector<Entry> e, bool ok, Delivery d) -> Routine {
            co_await nextFrame();
            d(ok, e);
        }(entries, success, std::move(done)));
    }
    void submit(int score) override { submitted = score; }
};

// The entries come in the order 3, 1, 2, so showing them as delivered would fail.
TEST_F(LeaderboardTest, EntriesAreShownInRankOrder) {
    FixedSource source;
    source.entries = {{{"id", "a"}, {"score", "300"}, {"rank", "3"}, {"name", "Tom"}},
                      {{"id", "b"}, {"score", "900"}, {"rank", "1"}, {"name", "Ann"}},
                      {{"id", "c"}, {"score", "500"}, {"rank", "2"}, {"name", "Bob"}}};
    Leaderboard* b = view(&source);
    EXPECT_TRUE(rows(*b).empty()) << "the answer comes in a later frame";
    frames(2);
    EXPECT_EQ(rows(*b), (std::vector<std::string>{"Rank: 1|Ann|Score: 900", "Rank: 2|Bob|Score: 500",
                                                  "Rank: 3|Tom|Score: 300"}));
    // Enabled again: the old rows go and the new answer fills the list.
    b->gameObject()->setActive(false);
    // Tom remains, with rank 3 though he is now alone: the label shows the delivered rank, not the
    // row's position.
    source.entries.resize(1);
    b->gameObject()->setActive(true);
    frames(2);
    EXPECT_EQ(rows(*b), (std::vector<std::string>{"Rank: 3|Tom|Score: 300"}));
}

// One entry that must spoil the delivery it is part of; name becomes the test's suffix.
struct BadDelivery {
    const char* name;
    LeaderboardSource::Entry entry;
};

class BadDeliveries : public LeaderboardTest, public ::testing::WithParamInterface<BadDelivery> {};

// Ann's valid delivery comes first. In the second one a valid Bob stands before the bad entry, so
// a view that added rows while still checking would show Bob, and one that cleared its list too
// early would lose Ann.
TEST_P(BadDeliveries, AreDroppedWhole) {
    FixedSource source;
    Leaderboard* b = view(&source);
    // Lets the source's own empty answer arrive now, so that it cannot clear Ann's row later.
    frames(2);
    b->OnGetEntriesCompleted(true, {{{"id", "a"}, {"score", "10"}, {"rank", "1"}, {"name", "Ann"}}});
    b->OnGetEntriesCompleted(true, {{{"id", "b"}, {"score", "5"}, {"rank", "2"}, {"name", "Bob"}}, GetParam().entry});
    EXPECT_EQ(rows(*b), (std::vector<std::string>{"Rank: 1|Ann|Score: 10"})) << "rows already shown stay";
}

// "12a" begins with digits, so a parser that stops at the first other character would wrongly take
// it as 12. The other cases have an empty rank, no name and no id.
INSTANTIATE_TEST_SUITE_P(
    Leaderboard, BadDeliveries,
    ::testing::Values(BadDelivery{"ScoreNotANumber", {{"id", "x"}, {"score", "12a"}, {"rank", "3"}, {"name", "X"}}},
                      BadDelivery{"RankEmpty", {{"id", "x"}, {"score", "12"}, {"rank", ""}, {"name", "X"}}},
                      BadDelivery{"NoName", {{"id", "x"}, {"score", "12"}, {"rank", "3"}}},
                      BadDelivery{"NoId", {{"score", "12"}, {"rank", "3"}, {"name", "X"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeaderboardTest, AFailedDeliveryShowsNothing) {
    FixedSource source;
    source.success = false;
    // The entry itself is valid, so the failure flag alone has to keep it off the list.
    source.entries = {{{"id", "a"}, {"score", "10"}, {"rank", "1"}, {"name", "Ann"}}};
    Leaderboard* b = view(&source);
    frames(2);
    EXPECT_TRUE(rows(*b).empty());
}

TEST_F(LeaderboardTest, TheLocalBoardKeepsTheBestRunsRankedInTheSavedGamesFile) {
    auto& store = engine->addService<PersistentStore>(engine->log(), PersistentStore::fileIn(dir));
    // Saving a value first means the board adds its table to a file that already holds a saved
    // game.
    store.setInt("coins", 7);
    ASSERT_TRUE(store.save());
    LocalLeaderboard board(engine->log(), store.file(), "Mia");
    EXPECT_TRUE(board.top(10)->empty()) << "no table yet";
    // Twelve runs for a list of ten: 5 and 30 fall out, which leaves 75 in last place. The two
    // runs of 900 test the order of equal scores.
    for (int score : {120, 900, 450, 900, 30, 610, 75, 300, 220, 999, 5, 640})
        ASSERT_TRUE(board.record(score, "2026-12-24"));
    const auto top = board.top(10);
    ASSERT_TRUE(top);
    ASSERT_EQ(top->size(), 10u);
    EXPECT_EQ(top->front().at("score"), "999");
    EXPECT_EQ(top->front().at("rank"), "1");
    EXPECT_EQ(top->front().at("name"), "Mia");
    EXPECT_EQ((*top)[1].at("score"), "900");
    EXPECT_EQ((*top)[2].at("score"), "900");
    // Ids are delivered as text and compared as numbers, since "10" would sort before "9" as text.
    EXPECT_LT(std::stoi((*top)[1].at("id")), std::stoi((*top)[2].at("id"))) << "the earlier of equal runs first";
    EXPECT_EQ(top->back().at("rank"), "10");
    EXPECT_EQ(top->back().at("score"), "75");
    // The saved game still saves and reads back beside the table.
    store.setInt("coins", 8);
    EXPECT_TRUE(store.save());
    // A second store has to read the value from the file, not from the first store's memory.
    PersistentStore again(engine->log(), store.file());
    EXPECT_EQ(again.getInt("coins"), 8);
    EXPECT_FALSE(again.movedAside());
}

TEST_F(LeaderboardTest, TheViewShowsTheLocalBoardThroughTheEngine) {
    engine->addService<PersistentStore>(engine->log(), PersistentStore::fileIn(dir));
    LocalLeaderboard::submitRun(*engine, 420);
    LocalLeaderboard::submitRun(*engine, 1337);
    // With no source set, the view falls back to the local board, whose rows carry the name Kitten
    // here.
    Leaderboard* b = view(nullptr);
    frames(2);
    EXPECT_EQ(rows(*b), (std::vector<std::string>{"Rank: 1|Kitten|Score: 1337", "Rank: 2|Kitten|Score: 420"}));
}

TEST_F(LeaderboardTest, TheSwitchShowsTheDaysOfTheDailyRunAndBack) {
    engine->addService<PersistentStore>(engine->log(), PersistentStore::fileIn(dir));
    LocalLeaderboard::submitRun(*engine, 420);
    // The third argument marks a daily run. Its 610 beats 420 but must not appear among the best
    // runs.
    LocalLeaderboard::submitRun(*engine, 610, "2026-12-24");
    Leaderboard* b = view(nullptr);
    frames(2);
    EXPECT_EQ(rows(*b), (std::vector<std::string>{"Rank: 1|Kitten|Score: 420"}));
    b->showDaily();
    // A switch back before the days arrive shows the best runs only.
    b->showBest();
    // Enough frames for both requests to be answered; the daily answer must not replace or add to
    // the best runs.
    frames(2);
    EXPECT_EQ(rows(*b), (std::vector<std::string>{"Rank: 1|Kitten|Score: 420"}));
    b->showDaily();
    frames(2);
    EXPECT_EQ(rows(*b), (std::vector<std::string>{"2026-12-24|Kitten|Score: 610"}));
}

// Starts from a table without the daily column, reads it, then records daily and ordinary runs
// into it. The old row must survive and count as an ordinary run.
TEST_F(LeaderboardTest, DailyRunsKeepTheirOwnRowsAndATableFromBeforeThemKeepsItsRows) {
    auto& store = engine->addService<PersistentStore>(engine->log(), PersistentStore::fileIn(dir));
    store.setInt("coins", 7);
    ASSERT_TRUE(store.save());
    {
        // The table as a store made before the daily run holds it.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(store.file().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE escape_runs (id INTEGER PRIMARY KEY, score INTEGER NOT NULL, "
                               "name TEXT NOT NULL, date TEXT NOT NULL);"
                               "INSERT INTO escape_runs (score, name, date) VALUES (500, 'Old', '2026-12-01');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Closed before the stores and the board open the same file.
        sqlite3_close(db);
    }
    PersistentStore reopened(engine->log(), store.file());
    EXPECT_EQ(reopened.getInt("coins"), 7);
    EXPECT_FALSE(reopened.movedAside());
    LocalLeaderboard board(engine->log(), store.file(), "Mia");
    EXPECT_EQ(board.top(10)->size(), 1u) << "the old rows read before the table gets its daily column";
    // A day without a run gives an empty optional, whereas days() gives a list with no rows.
    EXPECT_FALSE(board.bestOfDay("2026-12-24"));
    EXPECT_EQ(board.days(10)->size(), 0u) << "a table without the column has no days";
    // The first daily record has to work on the old table. The two runs of the 24th, 800 and 650,
    // later check that the better one is kept.
    ASSERT_TRUE(board.record(800, "2026-12-24", "2026-12-24"));
    ASSERT_TRUE(board.record(650, "2026-12-24", "2026-12-24"));
    ASSERT_TRUE(board.record(900, "2026-12-25", "2026-12-25"));
    ASSERT_TRUE(board.record(300, "2026-12-24"));
    const auto top = board.top(10);
    ASSERT_TRUE(top);
    // The list holds 500 and 300, although the daily 800 and 900 are higher.
    ASSERT_EQ(top->size(), 2u) << "daily runs are not in the ordinary list";
    EXPECT_EQ(top->front().at("score"), "500");
    EXPECT_EQ(top->front().at("name"), "Old");
    EXPECT_EQ((*top)[1].at("score"), "300");
    EXPECT_EQ(board.bestOfDay("2026-12-24"), 800);
    EXPECT_EQ(board.bestOfDay("2026-12-25"), 900);
    EXPECT_FALSE(board.bestOfDay("2026-12-26"));
    // The days list: one row a day with its best run, the latest day first.
    const auto days = board.days(10);
    ASSERT_TRUE(days);
    ASSERT_EQ(days->size(), 2u);
    EXPECT_EQ(days->front().at("day"), "2026-12-25");
    EXPECT_EQ(days->front().at("score"), "900");
    EXPECT_EQ((*days)[1].at("day"), "2026-12-24");
    EXPECT_EQ((*days)[1].at("score"), "800");
    // The limit counts days, not runs.
    EXPECT_EQ(board.days(1)->size(), 1u);
    PersistentStore again(engine->log(), store.file());
    EXPECT_EQ(again.getInt("coins"), 7);
    EXPECT_FALSE(again.movedAside());
}

TEST_F(LeaderboardTest, AnUnreadableFileLosesTheRunWithAWarning) {
    std::filesystem::create_directories(dir);
    // SQLite does not create directories, so opening a file below the absent "missing" fails.
    // record() reports that with false, while top() still returns a list, an empty one.
    LocalLeaderboard board(engine->log(), dir / "missing" / "save.db", "Mia");
    EXPECT_FALSE(board.record(10, "2026-12-24"));
    EXPECT_TRUE(board.top(10)->empty());
}

}  // namespace
