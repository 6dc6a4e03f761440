// The real game started on a bad store file: one clear error, the file
// moved aside as it was, the menu reached from defaults, and a later save
// writes a whole new store.

#include "GameProcess.h"

#include "engine/data/DataFolder.h"
#include "engine/data/PersistentStore.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace quality;

namespace {

struct BadStore {
    const char* what;
    // Makes the bad file from a good store of the game.
    std::function<void(const fs::path& store)> spoil;
    const char* why;  // the start of the reason the error gives
};

class BadStoreGame : public ::testing::TestWithParam<BadStore> {};

TEST_P(BadStoreGame, StartsFromDefaultsWithOneErrorAndSavesAfresh) {
    Scratch scratch("bad-store");
    const fs::path data = scratch.path() / "data";
    ASSERT_EQ(runGame({"--seconds", "0.1", "--data-dir", data.string(), "--saved", "coins=120"}, scratch.path()).code, 0);
    const fs::path store = engine::PersistentStore::fileIn(data);
    GetParam().spoil(store);
    const std::string bad = readFile(store);
    const fs::path scenario = scratch.path() / "bad-store.scn";
    writeFile(scenario,
              "wait 2.5\n"
              "expect Canvas/LevelSelect.active == true\n"
              "expect StaticValues.coins == 0\n"
              "click Canvas/Privacy/Window/Card/Accept\n"
              "click Canvas/TopBar/SettingsButton\n"
              "wait 0.5\n"
              "click Canvas/Settings/SettingsPanel/Card/List/Rows/Quality/Right\n"
              "expect StaticValues.qualityLevel == 1\n");
    const GameExit game = runGame({"--scenario", scenario.string(), "--seed", "1", "--data-dir", data.string()},
                                  scratch.path());
    EXPECT_EQ(game.code, 0) << game.out << game.err;
    const auto errors = linesStartingWith(game.err, "error:");
    ASSERT_EQ(errors.size(), 1u) << game.err;
    const std::string start = "error: Saved game file " + store.string() + " cannot be read (" + GetParam().why;
    EXPECT_EQ(errors[0].rfind(start, 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("; moved it to " + store.string() + ".bad-"), std::string::npos) << errors[0];

    // The bad file is kept as it was, beside a whole new store.
    int moved = 0;
    for (auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().rfind("save.db.bad-", 0) == 0 && !entry.path().string().ends_with("-wal") &&
            !entry.path().string().ends_with("-shm")) {
            ++moved;
            EXPECT_EQ(readFile(entry.path()), bad);
        }
    EXPECT_EQ(moved, 1);
    const StoreFile fresh = readStoreFile(store);
    ASSERT_EQ(fresh.integrity, "ok") << fresh.error;
    EXPECT_EQ(fresh.rows.size(), 24u);
    EXPECT_EQ(fresh.rows.at("qualityLevel").i, 1);
    EXPECT_EQ(fresh.rows.at("coins").i, 0);
}

void sql(const fs::path& file, const std::string& text) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadStoreGame,
    ::testing::Values(
        BadStore{"garbage",
                 [](const fs::path& f) {
                     std::string junk(4096, '\0');
                     for (size_t i = 0; i < junk.size(); ++i) junk[i] = char((i * 7919u) >> 3);
                     writeFile(f, junk);
                 },
                 "file is not a database"},
        BadStore{"truncated",
                 [](const fs::path& f) {
                     const std::string whole = readFile(f);
                     writeFile(f, whole.substr(0, 60));
                 },
                 ""},
        BadStore{"trigger",
                 [](const fs::path& f) {
                     sql(f, "CREATE TRIGGER eat AFTER INSERT ON prefs BEGIN DELETE FROM prefs WHERE key <> NEW.key; END;");
                 },
                 "its tables are not this game's (extra trigger \"eat\")"},
        BadStore{"newer",
                 [](const fs::path& f) { sql(f, "PRAGMA user_version=" + std::to_string(engine::PersistentStore::kSchemaVersion + 1)); },
                 "it has schema version 2; this game reads version 1"}),
    [](const auto& info) { return std::string(info.param.what); });

// One copy of the game per data folder: a second copy started while the
// first runs is refused with the reason and leaves the first's saved game
// alone; once the first has ended, a copy starts as usual.
TEST(SecondCopy, IsRefusedWhileTheFirstRunsOnTheSameDataFolder) {
    Scratch scratch("second-copy");
    const fs::path data = scratch.path() / "data";
    const fs::path scenario = scratch.path() / "long.scn";
    writeFile(scenario, "wait 3600\n");
    fs::create_directories(scratch.path() / "first");
    fs::create_directories(scratch.path() / "second");
    GameProcess first({"--scenario", scenario.string(), "--seed", "1", "--data-dir", data.string(), "--saved", "coins=6"},
                      scratch.path() / "first");
    // The first copy holds the folder from before it writes its store.
    const fs::path store = engine::PersistentStore::fileIn(data);
    for (int i = 0; i < 600 && !fs::exists(store) && !first.ended(); ++i) ::usleep(50000);
    std::string error;
    ASSERT_FALSE(engine::DataFolderLock::take(data, error)) << "the first copy did not start";
    const GameExit second = runGame({"--seconds", "0.1", "--data-dir", data.string(), "--saved", "coins=1"},
                                    scratch.path() / "second");
    EXPECT_NE(second.code, 0);
    EXPECT_NE(second.err.find("another copy of the game is running on the data folder " + data.string()),
              std::string::npos)
        << second.err;
    first.kill();
    first.wait();
    const StoreFile stored = readStoreFile(store);
    EXPECT_EQ(stored.rows.at("coins").i, 6) << "the second copy wrote nothing";
    EXPECT_EQ(runGame({"--seconds", "0.1", "--data-dir", data.string()}, scratch.path() / "second").code, 0);
}

}  // namespace
