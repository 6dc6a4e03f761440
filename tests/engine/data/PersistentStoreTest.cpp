// The persistent store: defaults, reads after sets, one transaction per
// save, bad files moved aside, failed saves retried, and a process killed
// in the middle of its saves.

#include "DataTest.h"
#include "StoreKeys.h"

#include "engine/data/DataFolder.h"
#include "engine/data/PersistentStore.h"

#include <sqlite3.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PersistentStoreTest : public ::testing::Test {
public:
    PersistentStoreTest() { log.clearSinks(), log.addSink(logs); }
    fs::path file() const { return folder.path() / "save.db"; }
    std::unique_ptr<PersistentStore> open() { return std::make_unique<PersistentStore>(log, file()); }
    // Runs SQL on the file through a connection of its own.
    void sql(const std::string& text) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, text.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }

    test::ScratchFolder folder;
    Log log;
    std::shared_ptr<CaptureSink> logs = std::make_shared<CaptureSink>();
};

TEST_F(PersistentStoreTest, MissingKeysGiveTheDefaultAndSetsReadBackAtOnce) {
    auto store = open();
    EXPECT_FALSE(store->hasKey("coins"));
    EXPECT_EQ(store->getInt("coins", 7), 7);
    EXPECT_EQ(store->getFloat("musicVolume", 0.5f), 0.5f);
    EXPECT_EQ(store->getString("hatkey", "none"), "none");
    store->setInt("coins", 12);
    store->setFloat("musicVolume", 0.25f);
    store->setString("hatkey", "");
    EXPECT_EQ(store->getInt("coins", 0), 12);
    EXPECT_EQ(store->getFloat("musicVolume", 0), 0.25f);
    EXPECT_TRUE(store->hasKey("hatkey"));
    EXPECT_EQ(store->getString("hatkey", "none"), "");
    // A value of another type reads as the default.
    EXPECT_EQ(store->getInt("musicVolume", -1), -1);
    EXPECT_EQ(store->getString("coins", "x"), "x");
    EXPECT_TRUE(logs->entries().empty());
}

TEST_F(PersistentStoreTest, ValuesReachTheDiskOnlyOnSaveInOneTransaction) {
    auto store = open();
    test::setAll(*store, 5);
    EXPECT_TRUE(store->dirty());
    EXPECT_FALSE(open()->hasKey("coins"));
    const uint64_t before = store->commits();
    ASSERT_TRUE(store->save());
    EXPECT_EQ(store->commits() - before, 1u);
    EXPECT_FALSE(store->dirty());
    EXPECT_TRUE(store->save());  // nothing to write: no transaction
    EXPECT_EQ(store->commits() - before, 1u);
    store.reset();
    auto again = open();
    for (int i = 0; i < 24; ++i) EXPECT_EQ(test::saveOf(*again, i), 5) << test::kStoreKeys[i].name;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(PersistentStoreTest, ASaveIsAllOrNothingAndAFailedOneIsRetried) {
    auto store = open();
    test::setAll(*store, 1);
    ASSERT_TRUE(store->save());
    // The disk refuses one of the writes of the next save.
    sql("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'highScore' BEGIN SELECT RAISE(ABORT, 'disk is full'); END;");
    test::setAll(*store, 2);
    EXPECT_FALSE(store->save());
    ASSERT_EQ(logs->entries().size(), 1u);
    EXPECT_EQ(logs->entries()[0].message, "Saving the game to " + file().string() +
                                              " failed: disk is full; the values are kept for the next save");
    EXPECT_EQ(test::saveOf(*store, 8), 2);  // still in memory
    EXPECT_TRUE(store->dirty());
    {
        // What the disk holds, read from a copy without the trigger (a store
        // with a trigger is not the game's and would be moved aside).
        const fs::path copy = folder.path() / "copy.db";
        for (const char* suffix : {"", "-wal"})
            if (fs::exists(file().string() + suffix)) fs::copy_file(file().string() + suffix, copy.string() + suffix);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(copy.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "DROP TRIGGER refuse;", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        PersistentStore onDisk(log, copy);
        for (int i = 0; i < 24; ++i) EXPECT_EQ(test::saveOf(onDisk, i), 1) << "a key of the failed save reached the disk";
    }
    sql("DROP TRIGGER refuse;");
    ASSERT_TRUE(store->save());
    for (int i = 0; i < 24; ++i) EXPECT_EQ(test::saveOf(*open(), i), 2);
}

TEST_F(PersistentStoreTest, AFolderThatCannotBeMadeKeepsValuesUntilASaveWorks) {
    const fs::path blocked = folder.path() / "data";
    std::ofstream(blocked) << "a file where the folder should be";
    PersistentStore store(log, blocked / "save.db");
    EXPECT_EQ(logs->count(LogLevel::Error), 1u);
    store.setInt("coins", 40);
    EXPECT_FALSE(store.save());
    EXPECT_EQ(store.getInt("coins", 0), 40);
    fs::remove(blocked);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(PersistentStore(log, blocked / "save.db").getInt("coins", 0), 40);
}

TEST_F(PersistentStoreTest, DeleteAllEmptiesTheFileOnTheNextSave) {
    auto store = open();
    test::setAll(*store, 3);
    store->save();
    store->deleteAll();
    EXPECT_FALSE(store->hasKey("coins"));
    EXPECT_TRUE(open()->hasKey("coins"));
    store->setInt("level", 1);
    ASSERT_TRUE(store->save());
    auto again = open();
    EXPECT_FALSE(again->hasKey("coins"));
    EXPECT_EQ(again->getInt("level", 0), 1);
    store->deleteKey("level");
    store->save();
    EXPECT_FALSE(open()->hasKey("level"));
}

struct BadFile {
    const char* what;
    std::function<void(PersistentStoreTest&)> make;
    const char* why;
};

class BadStoreFileTest : public PersistentStoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadStoreFileTest, IsMovedAsideAndTheGameStartsFromDefaults) {
    GetParam().make(*this);
    const std::string before = [&] {
        std::ifstream in(file(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }();
    auto store = open();
    ASSERT_TRUE(store->movedAside());
    ASSERT_EQ(logs->count(LogLevel::Error), 1u);
    EXPECT_EQ(logs->entries()[0].message, "Saved game file " + file().string() + " cannot be read (" + GetParam().why +
                                              "); moved it to " + store->movedAside()->string() +
                                              " and starting from defaults");
    EXPECT_EQ(store->movedAside()->parent_path(), folder.path());
    EXPECT_EQ(store->movedAside()->filename().string().rfind("save.db.bad-", 0), 0u);
    std::ifstream moved(*store->movedAside(), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(moved)), {}), before);
    EXPECT_EQ(store->getInt("coins", 3), 3);
    store->setInt("coins", 9);
    ASSERT_TRUE(store->save());
    EXPECT_EQ(open()->getInt("coins", 0), 9);
}

// A store of ours with one value, then edited by hand.
std::function<void(PersistentStoreTest&)> edited(std::string sql) {
    return [sql](PersistentStoreTest& t) {
        {
            PersistentStore s(t.log, t.file());
            s.setInt("coins", 5);
            s.save();
        }
        t.sql(sql);
    };
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadStoreFileTest,
    ::testing::Values(
        BadFile{"a trigger deleting on insert",
                edited("CREATE TRIGGER eat AFTER INSERT ON prefs BEGIN DELETE FROM prefs WHERE key <> NEW.key; END;"),
                "its tables are not this game's (extra trigger \"eat\")"},
        BadFile{"a trigger refusing saves",
                edited("CREATE TRIGGER no BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END;"),
                "its tables are not this game's (extra trigger \"no\")"},
        BadFile{"a view", edited("CREATE VIEW v AS SELECT key FROM prefs;"), "its tables are not this game's (extra view \"v\")"},
        BadFile{"another table", edited("CREATE TABLE notes (t);"), "its tables are not this game's (extra table \"notes\")"},
        BadFile{"another index", edited("CREATE UNIQUE INDEX one_kind ON prefs (kind);"),
                "its tables are not this game's (extra index \"one_kind\")"},
        BadFile{"a NOT NULL column added",
                edited("ALTER TABLE prefs ADD COLUMN extra INTEGER NOT NULL DEFAULT 0;"),
                "its table \"prefs\" is not this game's (column 4 is \"extra\")"},
        BadFile{"no primary key",
                edited("DROP TABLE prefs; CREATE TABLE prefs (key TEXT NOT NULL, kind INTEGER NOT NULL, value);"),
                "its table \"prefs\" is not this game's (column 1 is \"key\")"},
        BadFile{"a column missing",
                edited("DROP TABLE prefs; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL);"),
                "its table \"prefs\" is not this game's (it has 2 columns)"},
        BadFile{"no table", edited("DROP TABLE prefs;"), "its tables are not this game's (it has no table \"prefs\")"},
        BadFile{"text", [](PersistentStoreTest& t) { std::ofstream(t.file()) << "coins=100\n"; }, "file is not a database"},
        BadFile{"another program's database",
                [](PersistentStoreTest& t) { t.sql("CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('hi');"); },
                "it is not a saved game of this game"},
        BadFile{"a newer schema",
                [](PersistentStoreTest& t) {
                    t.sql("PRAGMA application_id=" + std::to_string(PersistentStore::kApplicationId) +
                          "; PRAGMA user_version=2; CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER, value);");
                },
                "it has schema version 2; this game reads version 1"}));

// A file another program holds locked past the busy timeout is not damage:
// it is left alone, the game plays from defaults and this run never saves
// (its defaults would go over the progress); the next run reads it whole.
TEST_F(PersistentStoreTest, AStoreLockedByAnotherProgramIsLeftAloneAndNotSavedOver) {
    {
        PersistentStore s(log, file());
        test::setAll(s, 4);
        ASSERT_TRUE(s.save());
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        auto store = open();
        EXPECT_TRUE(store->held());
        EXPECT_FALSE(store->movedAside());
        ASSERT_EQ(logs->count(LogLevel::Error), 1u);
        EXPECT_EQ(logs->entries()[0].message, "Saved game file " + file().string() +
                                                  " cannot be read now (database is locked); it is left as it is, and "
                                                  "this run plays from defaults without saving");
        EXPECT_FALSE(store->hasKey("coins"));
        store->setInt("coins", 1);
        EXPECT_FALSE(store->save());
        EXPECT_EQ(logs->count(LogLevel::Error), 1u);
    }
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    logs->clear();
    auto again = open();
    EXPECT_TRUE(logs->entries().empty());
    for (int i = 0; i < 24; ++i) EXPECT_EQ(test::saveOf(*again, i), 4) << test::kStoreKeys[i].name;
    for (auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find(".bad-"), std::string::npos) << "moved aside";
}

// The file at the path changes under the running game: a backup put back
// with mv (another file, or the same store's older copy) or the file
// deleted. The next save notices and writes every value into the file now
// there (or a new one), which the next start reads without a fault.
TEST_F(PersistentStoreTest, AStoreReplacedOrDeletedWhileTheGameRunsGetsEveryValueAtTheNextSave) {
    struct Case {
        const char* what;
        std::function<void(PersistentStoreTest&)> change;
        const char* warning;
    };
    const Case cases[] = {
        {"restored from a backup",
         [](PersistentStoreTest& t) {
             const fs::path backup = t.folder.path() / "backup.db";
             {
                 PersistentStore s(t.log, backup);
                 test::setAll(s, 1);
                 s.setInt("fromBackup", 1);
                 s.save();
             }
             fs::rename(backup, t.file());
         },
         "replaced while the game ran; saving everything into the file now there"},
        {"deleted", [](PersistentStoreTest& t) { fs::remove(t.file()); },
         "deleted while the game ran; saving everything into a new file"},
        {"deleted with its journal",
         [](PersistentStoreTest& t) {
             for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(t.file().string() + suffix);
         },
         "deleted while the game ran; saving everything into a new file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file().string() + suffix);
        logs->clear();
        auto store = open();
        test::setAll(*store, 2);
        ASSERT_TRUE(store->save());
        c.change(*this);
        store->setInt("coins", 7);
        ASSERT_TRUE(store->save());
        ASSERT_EQ(logs->entries().size(), 1u);
        EXPECT_EQ(logs->entries()[0].message, "Saved game file " + file().string() + " was " + c.warning);
        test::setAll(*store, 3);
        ASSERT_TRUE(store->save());
        store.reset();
        logs->clear();
        auto again = open();
        EXPECT_TRUE(logs->entries().empty()) << logs->entries()[0].message;
        EXPECT_FALSE(again->movedAside());
        for (int i = 0; i < 24; ++i) EXPECT_EQ(test::saveOf(*again, i), 3) << test::kStoreKeys[i].name;
    }
}

// Damage is reported in SQLite's own words; only the start is fixed.
TEST_F(PersistentStoreTest, DamagedPagesAreReportedAsDamage) {
    {
        PersistentStore s(log, file());
        for (int i = 0; i < 400; ++i) s.setString("key" + std::to_string(i), std::string(200, 'x'));
        s.save();
    }
    sql("PRAGMA wal_checkpoint(TRUNCATE);");
    {
        // Page headers and cell pointers of the table's pages.
        std::fstream f(file(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(4096);
        std::string junk(3000, '\xff');
        f.write(junk.data(), std::streamsize(junk.size()));
    }
    auto store = open();
    ASSERT_TRUE(store->movedAside());
    ASSERT_EQ(logs->count(LogLevel::Error), 1u);
    EXPECT_NE(logs->entries()[0].message.find("cannot be read (it is damaged: "), std::string::npos)
        << logs->entries()[0].message;
    EXPECT_FALSE(store->hasKey("key1"));
}

TEST_F(PersistentStoreTest, TheDataFolderComesFromTheOptionThenTheEnvironment) {
    std::map<std::string, std::string> env;
    auto lookup = [&](const char* name) -> std::optional<std::string> {
        auto it = env.find(name);
        return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    env["HOME"] = "/home/cat";
    EXPECT_EQ(DataFolder::resolve(std::nullopt, lookup), "/home/cat/.local/share/kitten");
    env["XDG_DATA_HOME"] = "relative/is/ignored";
    EXPECT_EQ(DataFolder::resolve(std::nullopt, lookup), "/home/cat/.local/share/kitten");
    env["XDG_DATA_HOME"] = "/xdg";
    EXPECT_EQ(DataFolder::resolve(std::nullopt, lookup), "/xdg/kitten");
    env["KITTEN_DATA_DIR"] = "/env";
    EXPECT_EQ(DataFolder::resolve(std::nullopt, lookup), "/env");
    EXPECT_EQ(DataFolder::resolve(std::string("/option"), lookup), "/option");
    EXPECT_EQ(DataFolder::userSettingsFile(lookup), "/home/cat/.config/kitten/settings.json");
    env["XDG_CONFIG_HOME"] = "/cfg";
    EXPECT_EQ(DataFolder::userSettingsFile(lookup), "/cfg/kitten/settings.json");
}

// With HOME and the XDG and KITTEN variables unset, the home folder comes
// from the password database; with none there either, there is no folder
// (the program refuses), never one under the current folder.
TEST_F(PersistentStoreTest, WithoutHomeTheUsersHomeComesFromThePasswordDatabase) {
    auto none = [](const char*) -> std::optional<std::string> { return std::nullopt; };
    auto relativeHome = [](const char* name) -> std::optional<std::string> {
        return std::string(name) == "HOME" ? std::optional<std::string>("cat") : std::nullopt;
    };
    auto passwd = [] { return std::optional<std::string>("/home/from-passwd"); };
    auto noPasswd = [] { return std::optional<std::string>(); };
    EXPECT_EQ(DataFolder::resolve(std::nullopt, none, passwd), "/home/from-passwd/.local/share/kitten");
    EXPECT_EQ(DataFolder::userSettingsFile(none, passwd), "/home/from-passwd/.config/kitten/settings.json");
    EXPECT_EQ(DataFolder::resolve(std::nullopt, relativeHome, passwd), "/home/from-passwd/.local/share/kitten");
    EXPECT_EQ(DataFolder::resolve(std::nullopt, none, noPasswd), fs::path());
    EXPECT_EQ(DataFolder::userSettingsFile(relativeHome, noPasswd), fs::path());
    EXPECT_EQ(DataFolder::resolve(std::string("/option"), none, noPasswd), "/option");
    EXPECT_TRUE(DataFolder::passwordHome().has_value()) << "this user has an entry";
}

// One copy of the game per data folder: a second lock on it is refused
// while the first is held, and taken once it is let go.
TEST_F(PersistentStoreTest, OneLockPerDataFolder) {
    std::string error;
    auto first = DataFolderLock::take(folder.path() / "data", error);
    ASSERT_TRUE(first);
    EXPECT_FALSE(DataFolderLock::take(folder.path() / "data", error));
    EXPECT_EQ(error, "another copy of the game is running on the data folder " + (folder.path() / "data").string() +
                         "; close it first, or start this one with --data-dir set to another folder");
    EXPECT_TRUE(DataFolderLock::take(folder.path() / "other", error));
    first.reset();
    EXPECT_TRUE(DataFolderLock::take(folder.path() / "data", error));
}

#ifdef KITTEN_STORE_SAVER
// A child process saves all 24 keys in a loop and is killed at a random
// moment, 200 times over the same file: mostly within its save loop, one
// run in eight while it is still starting. Every time the file reads back
// whole, every key from one and the same save, and no save it reported done
// is lost.
TEST_F(PersistentStoreTest, SurvivesBeingKilledDuringSaves) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    std::uniform_int_distribution<int> early(0, 7);
    int reported = 0;  // the last save a child said was done
    int stored = 0;    // the save the file held after the last run
    int emptyRuns = 0;
    for (int run = 0; run < 200; ++run) {
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execl(KITTEN_STORE_SAVER, "store_saver", file().c_str(), nullptr);
            _exit(127);
        }
        close(out[1]);
        std::string printed;
        if (early(random) != 0) {
            // Wait (at most 10 s) until the store is open, so the kill lands among the saves.
            char c = 0;
            pollfd p{out[0], POLLIN, 0};
            while (printed.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0 && read(out[0], &c, 1) == 1)
                printed.push_back(c);
        }
        usleep(useconds_t(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped on its own, status " << status;
        char buf[4096];
        for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) printed.append(buf, size_t(n));
        close(out[0]);
        for (size_t start = 0, end; (end = printed.find('\n', start)) != std::string::npos; start = end + 1)
            if (printed.compare(start, end - start, "open") != 0)
                reported = std::max(reported, std::stoi(printed.substr(start, end - start)));

        auto store = open();
        ASSERT_FALSE(store->movedAside()) << "run " << run << ": " << logs->entries().back().message;
        ASSERT_TRUE(logs->entries().empty());
        std::optional<int> first = test::saveOf(*store, 0);
        if (!first) {
            ++emptyRuns;
            ASSERT_EQ(std::max(reported, stored), 0) << "run " << run << ": the file lost done saves";
            for (int i = 0; i < 24; ++i) ASSERT_FALSE(store->hasKey(test::kStoreKeys[i].name));
            continue;
        }
        for (int i = 1; i < 24; ++i)
            ASSERT_EQ(test::saveOf(*store, i), first) << "run " << run << ": key " << test::kStoreKeys[i].name;
        // A child may be killed after its commit and before saying so; never further.
        const int known = std::max(reported, stored);
        ASSERT_GE(*first, known) << "run " << run << ": a done save was lost";
        ASSERT_LE(*first, known + 1) << "run " << run;
        stored = *first;
    }
    EXPECT_LT(emptyRuns, 100);
    RecordProperty("saves", stored);
}
#endif

}  // namespace
