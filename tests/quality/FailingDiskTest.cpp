// A disk that refuses writes (a read-only folder; writes, a full disk or
// fsyncs failing in the middle of a save): the game plays on, logs one error
// per failed save and loses nothing it had read or set; once the disk works
// again the next save writes everything.

#include "FaultyDisk.h"
#include "GameProcess.h"
#include "SavePlan.h"

#include "engine/core/Log.h"
#include "engine/data/PersistentStore.h"
#include "levels/GameController.h"
#include "state/SaveS.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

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
              "click Canvas/Settings/SettingsPanel/Card/List/Rows/Quality/Right\n"
              "click Canvas/Settings/SettingsPanel/Card/List/Rows/Quality/Left\n"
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

// The game's own saves on a disk whose writes fail. The faulty disk is a
// SQLite VFS of this process, so here the store and the saving components
// run in the test rather than in a child game.

// The saved keys (the kSaved fields of StaticValues) as a save of the
// game's current values writes them.
std::map<std::string, StoredValue> savedNow() {
    std::map<std::string, StoredValue> rows;
    for (const engine::FieldInfo* f : engine::typeOf<StaticValues>().allFields()) {
        if (!f->has(engine::kSaved)) continue;
        const void* v = f->address(nullptr);
        StoredValue& row = rows[f->name];
        if (f->type == &engine::fieldType<int>()) row = {0, *static_cast<const int*>(v), 0, {}};
        else if (f->type == &engine::fieldType<float>()) row = {1, 0, double(*static_cast<const float*>(v)), {}};
        else if (f->type == &engine::fieldType<std::string>()) row = {2, 0, 0, *static_cast<const std::string*>(v)};
        else if (f->type == &engine::fieldType<std::optional<std::string>>())
            row = {2, 0, 0, static_cast<const std::optional<std::string>*>(v)->value_or("")};
        else row = {2, 0, 0, StaticValues::ListToString(*static_cast<const std::vector<int>*>(v))};
    }
    EXPECT_EQ(rows.size(), 24u);
    return rows;
}

// What differs between two sets of rows; empty when none.
std::string rowDifferences(const std::map<std::string, StoredValue>& want, const std::map<std::string, StoredValue>& got) {
    std::string out;
    for (auto& [key, w] : want) {
        auto it = got.find(key);
        if (it == got.end()) {
            out += " " + key + " missing;";
            continue;
        }
        const StoredValue& g = it->second;
        if (g.kind != w.kind || g.i != w.i || g.f != w.f || g.t != w.t)
            out += " " + key + " is " + std::to_string(g.i) + "/" + std::to_string(g.f) + "/\"" + g.t + "\", not " +
                   std::to_string(w.i) + "/" + std::to_string(w.f) + "/\"" + w.t + "\";";
    }
    for (auto& [key, g] : got)
        if (!want.count(key)) out += " " + key + " should not be there;";
    return out;
}

// The keys of like, read back from the open store (its memory, not the file)
// as the kinds like has.
std::map<std::string, StoredValue> heldBy(const engine::PersistentStore& store,
                                          const std::map<std::string, StoredValue>& like) {
    std::map<std::string, StoredValue> out;
    for (auto& [key, value] : like) {
        if (!store.hasKey(key)) continue;
        StoredValue& v = out[key];
        v.kind = value.kind;
        if (value.kind == 0) v.i = store.getInt(key, -1);
        else if (value.kind == 1) v.f = double(store.getFloat(key, -1));
        else v.t = store.getString(key);
    }
    return out;
}

struct DiskFault {
    const char* name;
    FaultyDisk::Fault fault;
    int n;             // the write it starts at or hits, counted from the failing disk's first write
    int failingSaves;  // of the three saves the game makes on it
    const char* why;   // SQLite's words for it, in the error
};

void PrintTo(const DiskFault& fault, std::ostream* out) { *out << fault.name; }

class FailingDiskSaves : public test::EngineTest, public ::testing::WithParamInterface<DiskFault> {
protected:
    FailingDiskSaves() : random(std::hash<std::string>{}(GetParam().name)) {
        open();
        result = make("Screen")->addComponent<GameController>();
        frames(1);
    }
    ~FailingDiskSaves() override {
        close();
    }
    fs::path file() const { return engine::PersistentStore::fileIn(scratch.path()); }
    void open() {
        store = std::make_unique<engine::PersistentStore>(engine->log(), file());
        StaticValues::bindStore(store.get(), &engine->log());
    }
    void close() {
        StaticValues::bindStore(nullptr, nullptr);
        store.reset();
    }
    // What a visit to the shop and a day's reward change.
    void change() {
        std::uniform_int_distribution<int> pick(1, 400);
        StaticValues::coins = pick(random);
        StaticValues::day = pick(random);
        StaticValues::lastClaimedTime = "2027-01-" + std::to_string(pick(random));
        StaticValues::musicVolume = float(pick(random)) / 400.0f;
        StaticValues::hat_buyed[size_t(pick(random)) % StaticValues::hat_buyed.size()] = 1;
        StaticValues::buying.push_back(pick(random) % 6);  // the six fur colours
        StaticValues::hatkey = "hat" + std::to_string(pick(random) % 5);
        StaticValues::qualityLevel = pick(random) % 3;
    }
    std::string errorFor(const std::string& why) const {
        return "Saving the game to " + file().string() + " failed: " + why + "; the values are kept for the next save";
    }
    std::string logged() const {
        std::string out;
        for (auto& e : logs->entries()) out += "\n  " + e.message;
        return out;
    }

    // The healthy save before the fault, then the three saves the game makes
    // on the failing disk: a purchase, a won level's result screen and its
    // menu button's payout. Each failing save logs its one error and keeps
    // the values in memory. Returns what the save before the fault wrote,
    // then what each save on the failing disk meant to write.
    std::vector<std::map<std::string, StoredValue>> playOnTheFailingDisk() {
        const DiskFault& k = GetParam();
        std::vector<std::map<std::string, StoredValue>> tried;
        change();
        SaveS::Save();
        disk.arm(FaultyDisk::Fault::None);
        change();
        SaveS::Save();
        const int healthyWrites = disk.writes();
        EXPECT_FALSE(store->dirty());
        EXPECT_TRUE(logs->entries().empty()) << logged();
        if (k.fault == FaultyDisk::Fault::FullFrom || k.fault == FaultyDisk::Fault::OnlyNth) {
            EXPECT_LE(k.n, healthyWrites) << "the fault falls inside one save's transaction";
        }
        tried.push_back(savedNow());

        const uint64_t commits = store->commits();
        const int levelBefore = StaticValues::level;
        int coinsBefore = 0;
        disk.arm(k.fault, k.n);
        const std::vector<std::function<void()>> saves = {
            [&] {
                change();
                SaveS::Save();
            },
            [&] {
                coinsBefore = StaticValues::coins;
                result->currentlevel = StaticValues::level + 1;
                result->coin = 5;
                result->ShowFinish(true, false);
            },
            [&] { result->menu(); },
        };
        for (size_t i = 0; i < saves.size(); ++i) {
            const size_t before = logs->entries().size();
            EXPECT_NO_THROW(saves[i]());
            frames(2);
            const bool fails = int(i) < k.failingSaves;
            EXPECT_EQ(logs->entries().size() - before, fails ? 1u : 0u) << "save " << i << logged();
            if (fails && logs->entries().size() == before + 1) {
                EXPECT_EQ(logs->entries().back().level, engine::LogLevel::Error);
                EXPECT_EQ(logs->entries().back().message, errorFor(k.why));
            }
            EXPECT_EQ(store->dirty(), fails) << "save " << i;
            EXPECT_EQ(rowDifferences(savedNow(), heldBy(*store, savedNow())), "") << "save " << i;
            tried.push_back(savedNow());
        }
        EXPECT_GE(disk.failed(), 1) << "the fault was never hit";
        EXPECT_EQ(store->commits() - commits, uint64_t(3 - k.failingSaves)) << "failed saves commit nothing";
        EXPECT_EQ(StaticValues::level, levelBefore + 1) << "the win stands though its save failed";
        EXPECT_EQ(StaticValues::coins, coinsBefore + 15) << "so does the payout of the tripled coins";
        return tried;
    }

    Scratch scratch{"failing-disk"};
    FaultyDisk disk;  // before the store: it must be the default when the store opens
    std::unique_ptr<engine::PersistentStore> store;
    GameController* result = nullptr;
    std::mt19937 random;
    std::function<void()> installedInterstitial;
};

TEST_P(FailingDiskSaves, EachFailedSaveLogsOneErrorAndTheNextGoodSaveWritesAll24Keys) {
    playOnTheFailingDisk();
    disk.mend();
    const size_t before = logs->entries().size();
    change();
    SaveS::Save();
    EXPECT_EQ(logs->entries().size(), before) << logged();
    EXPECT_FALSE(store->dirty());
    const auto latest = savedNow();
    close();

    const StoreFile stored = readStoreFile(file());
    ASSERT_EQ(stored.error, "");
    EXPECT_EQ(stored.integrity, "ok");
    EXPECT_EQ(stored.rows.size(), 24u);
    EXPECT_EQ(rowDifferences(latest, stored.rows), "");

    // The next run reads them back, quietly.
    StaticValues::resetToInitial();
    logs->clear();
    open();
    SaveS::load();
    EXPECT_EQ(rowDifferences(latest, savedNow()), "");
    EXPECT_TRUE(logs->entries().empty()) << logged();
}

// The game quits before the disk recovers: the file left behind opens whole
// and holds one complete save, never a part of one.
TEST_P(FailingDiskSaves, QuittingWhileTheDiskFailsLeavesOneCompleteSave) {
    const auto tried = playOnTheFailingDisk();
    EXPECT_NO_THROW(close());
    disk.mend();
    const StoreFile stored = readStoreFile(file());
    ASSERT_EQ(stored.error, "");
    EXPECT_EQ(stored.integrity, "ok");
    // The last save that worked: the one before the fault, or the last of the
    // three when only the first failed.
    const size_t lastGood = GetParam().failingSaves == 3 ? 0 : 3;
    // A save whose fsync failed wrote its whole transaction and may be read
    // back: still one complete save, and a newer one.
    const size_t newest = GetParam().fault == FaultyDisk::Fault::EverySync ? tried.size() - 1 : lastGood;
    bool oneOfThem = false;
    for (size_t i = lastGood; i <= newest && !oneOfThem; ++i) oneOfThem = rowDifferences(tried[i], stored.rows).empty();
    EXPECT_TRUE(oneOfThem) << "differs from the last good save:" << rowDifferences(tried[lastGood], stored.rows);
    open();
    EXPECT_FALSE(store->movedAside());
    EXPECT_EQ(logs->entries().size(), size_t(GetParam().failingSaves)) << "opened quietly" << logged();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailingDiskSaves,
    ::testing::Values(DiskFault{"every_write", FaultyDisk::Fault::EveryWrite, 0, 3, "disk I/O error"},
                      DiskFault{"full_from_write_1", FaultyDisk::Fault::FullFrom, 1, 3, "database or disk is full"},
                      DiskFault{"full_from_write_2", FaultyDisk::Fault::FullFrom, 2, 3, "database or disk is full"},
                      DiskFault{"full_from_write_3", FaultyDisk::Fault::FullFrom, 3, 3, "database or disk is full"},
                      DiskFault{"full_from_write_4", FaultyDisk::Fault::FullFrom, 4, 3, "database or disk is full"},
                      DiskFault{"only_write_1", FaultyDisk::Fault::OnlyNth, 1, 1, "disk I/O error"},
                      DiskFault{"only_write_3", FaultyDisk::Fault::OnlyNth, 3, 1, "disk I/O error"},
                      DiskFault{"only_write_4", FaultyDisk::Fault::OnlyNth, 4, 1, "disk I/O error"},
                      DiskFault{"every_fsync", FaultyDisk::Fault::EverySync, 0, 3, "disk I/O error"}),
    [](const auto& info) { return std::string(info.param.name); });

// The names of the files in folder, sorted, joined by spaces.
std::string namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string out;
    for (auto& n : names) out += (out.empty() ? "" : " ") + n;
    return out;
}

// A first start on a disk that is already full: no store can be made, each
// save says so once, and the first save after the disk frees up makes the
// whole store, not only what changed last.
class FullDiskFromTheStart : public test::EngineTest {};

TEST_F(FullDiskFromTheStart, TheFirstSaveThatWorksMakesTheWholeStore) {
    Scratch scratch("full-disk-start");
    FaultyDisk disk;
    disk.arm(FaultyDisk::Fault::FullFrom, 1);
    const fs::path file = engine::PersistentStore::fileIn(scratch.path());
    auto store = std::make_unique<engine::PersistentStore>(engine->log(), file);
    StaticValues::bindStore(store.get(), &engine->log());
    SaveS::load();
    ASSERT_EQ(logs->entries().size(), 1u) << "the store cannot be made";
    EXPECT_EQ(logs->entries()[0].message.rfind("Saved game file " + file.string() + " cannot be made (", 0), 0u)
        << logs->entries()[0].message;

    StaticValues::coins = 40;
    StaticValues::hat_buyed = {0, 0, 1, 0, 0};
    SaveS::Save();
    StaticValues::level = 2;
    SaveS::Save();
    ASSERT_EQ(logs->entries().size(), 3u);
    for (size_t i = 1; i < 3; ++i)
        EXPECT_EQ(logs->entries()[i].message, "Saving the game to " + file.string() +
                                                  " failed: the file cannot be made (database or disk is full); the "
                                                  "values are kept for the next save");
    EXPECT_FALSE(fs::exists(file));

    disk.mend();
    StaticValues::day = 9;
    SaveS::Save();
    EXPECT_EQ(logs->entries().size(), 3u) << logs->entries().back().message;
    const auto latest = savedNow();
    StaticValues::bindStore(nullptr, nullptr);
    store.reset();
    EXPECT_EQ(namesIn(scratch.path()), "save.db") << "no half-made file is left beside the store";
    const StoreFile stored = readStoreFile(file);
    ASSERT_EQ(stored.error, "");
    EXPECT_EQ(stored.integrity, "ok");
    EXPECT_EQ(rowDifferences(latest, stored.rows), "");
}

// A saved game that cannot be read for a while at start (reads failing,
// no room for the WAL's shared memory on a full disk) is not damage: it is
// left as it is, the game plays from defaults without saving over it, and
// once the disk works the next start reads every value.
struct StartFault {
    const char* name;
    FaultyDisk::Fault fault;
    const char* why;
};

void PrintTo(const StartFault& fault, std::ostream* out) { *out << fault.name; }

class FailingDiskAtStart : public test::EngineTest, public ::testing::WithParamInterface<StartFault> {};

TEST_P(FailingDiskAtStart, TheSavedGameIsLeftAloneAndNotSavedOver) {
    Scratch scratch(std::string("disk-at-start-") + GetParam().name);
    const fs::path file = engine::PersistentStore::fileIn(scratch.path());
    {
        engine::PersistentStore store(engine->log(), file);
        StaticValues::bindStore(&store, &engine->log());
        StaticValues::coins = 120;
        StaticValues::level = 3;
        SaveS::Save();
        StaticValues::bindStore(nullptr, nullptr);
    }
    const std::string before = readFile(file);
    StaticValues::resetToInitial();
    {
        FaultyDisk disk;
        disk.arm(GetParam().fault);
        engine::PersistentStore store(engine->log(), file);
        StaticValues::bindStore(&store, &engine->log());
        SaveS::load();
        disk.mend();
        EXPECT_TRUE(store.held());
        EXPECT_FALSE(store.movedAside());
        ASSERT_EQ(logs->entries().size(), 1u);
        EXPECT_EQ(logs->entries()[0].message, "Saved game file " + file.string() + " cannot be read now (" +
                                                  GetParam().why +
                                                  "); it is left as it is, and this run plays from defaults without saving");
        EXPECT_EQ(StaticValues::coins, 0);
        StaticValues::coins = 6;
        SaveS::Save();
        EXPECT_EQ(logs->entries().size(), 1u);
        StaticValues::bindStore(nullptr, nullptr);
    }
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(namesIn(scratch.path()).find("bad"), std::string::npos) << namesIn(scratch.path());
    engine::PersistentStore again(engine->log(), file);
    EXPECT_EQ(again.getInt("coins", -1), 120);
    EXPECT_EQ(again.getInt("level", -1), 3);
    EXPECT_EQ(logs->entries().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailingDiskAtStart,
    ::testing::Values(StartFault{"reads_fail", FaultyDisk::Fault::EveryRead, "disk I/O error"},
                      StartFault{"no_room_for_shared_memory", FaultyDisk::Fault::NoShmRoom, "disk I/O error"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
