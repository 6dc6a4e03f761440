// A disk that refuses writes: the game plays on, logs one error per failed
// save and loses nothing it had read.

#include "GameProcess.h"

#include "engine/core/Log.h"
#include "engine/data/PersistentStore.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace quality;

namespace {

// The game started on a data folder it may not write: the saved progress is
// read and shown, each of the three saves of the scenario fails with one
// error and the file is left as it was.
TEST(FailingDisk, AReadOnlyDataFolderKeepsTheSavedGameAndLogsOneErrorPerSave) {
    Scratch scratch("read-only");
    const fs::path data = scratch.path() / "data";
    ASSERT_EQ(runGame({"--seconds", "0.1", "--data-dir", data.string(), "--saved", "coins=120", "--saved", "level=3"},
                      scratch.path())
                  .code,
              0);
    const fs::path store = engine::PersistentStore::fileIn(data);
    const std::string before = readFile(store);
    fs::permissions(store, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const fs::path scenario = scratch.path() / "read-only.scn";
    writeFile(scenario,
              "wait 2.5\n"
              "expect StaticValues.coins == 120\n"
              "expect StaticValues.level == 3\n"
              "click Canvas/Privacy/Window/Card/Accept\n"
              "click Canvas/TopBar/SettingsButton\n"
              "wait 0.5\n"
              "click Canvas/Settings/SettingsPanel/Card/Quality/Right\n"
              "click Canvas/Settings/SettingsPanel/Card/Quality/Left\n"
              "wait 2\n"
              "expect StaticValues.coins == 120\n"
              "expect Canvas/Settings/SettingsPanel.active == true\n");
    const GameExit game = runGame({"--scenario", scenario.string(), "--seed", "1", "--data-dir", data.string()},
                                  scratch.path(), true);
    EXPECT_EQ(game.code, 0) << game.out << game.err;
    const std::string failed = "error: Saving the game to " + store.string() +
                               " failed: the file or its folder is read-only; the values are kept for the next save";
    EXPECT_EQ(linesStartingWith(game.err, "error:"), std::vector<std::string>(3, failed)) << game.err;
    EXPECT_EQ(linesStartingWith(game.err, "warning: Saved game file").size(), 1u) << game.err;
    EXPECT_EQ(readFile(store), before);
    EXPECT_EQ(fs::directory_iterator(data)->path(), store) << "nothing new beside the store";
}

}  // namespace
