// The real game started on a bad store file: one clear error, the file
// moved aside as it was, the menu reached from defaults, and a later save
// writes a whole new store.

#include "GameProcess.h"

#include "engine/data/PersistentStore.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>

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
              "click Canvas/Settings/SettingsPanel/Card/Quality/Right\n"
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
        BadStore{"newer",
                 [](const fs::path& f) { sql(f, "PRAGMA user_version=" + std::to_string(engine::PersistentStore::kSchemaVersion + 1)); },
                 "it has schema version 2; this game reads version 1"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
