// The saved game state: the 24 keys, their missing values, the list codec,
// and values a damaged or edited store holds that the game cannot produce.

#include "engine/data/FieldJson.h"
#include "engine/scenario/Selector.h"
#include "state/SaveS.h"
#include "support/SavedGame.h"
#include "support/TestEngine.h"

#include <sqlite3.h>

#include <climits>
#include <map>

namespace {

// The saved keys, as the field list names them.
std::vector<std::string> savedKeys() {
    // allFields keeps the order of the field list and the loop adds names in that order, so a
    // comparison with this result checks the order of the keys as well as their names.
    std::vector<std::string> keys;
    for (const engine::FieldInfo* f : engine::typeOf<StaticValues>().allFields())
        if (f->has(engine::kSaved)) keys.push_back(f->name);
    return keys;
}

// Every row of a store file: key -> "kind:value".
std::map<std::string, std::string> rowsOf(const std::filesystem::path& file) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    // Opened read-only, so looking at a store can neither create the file nor change a row in it.
    // If the file can't be opened the map stays empty.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // quote() turns a value into its SQL literal, so the number 5 and the text '5' come out
        // differently and NULL becomes the word NULL. The text column read below is then not a
        // null pointer even for a NULL value.
        sqlite3_prepare_v2(db, "SELECT key, kind, quote(value) FROM prefs", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                std::to_string(sqlite3_column_int(st, 1)) + ":" + reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return rows;
}

// The base class makes the engine first and destroys it last. The store member can therefore take
// engine->log() in its initializer, and it is closed and unbound from StaticValues while that log
// still exists.
class StaticValuesTest : public test::EngineTest {
protected:
    test::SavedGame store{engine->log(), "kitten-state"};
};

// With no rows in the store, load() fills in the value for a missing key, which is not always the
// field's initial one: resetToInitial() leaves buying with ten zeros and hatkey with no value,
// while this load gives eight zeros and an empty text.
TEST_F(StaticValuesTest, FirstStartWithAnEmptyStore) {
    SaveS::load();
    EXPECT_EQ(StaticValues::coins, 0);
    EXPECT_EQ(StaticValues::HP, 3);
    EXPECT_EQ(StaticValues::Speed, 3);
    EXPECT_EQ(StaticValues::healthCost, 25);
    EXPECT_EQ(StaticValues::SpeedCost, 50);
    EXPECT_EQ(StaticValues::day, 1);
    EXPECT_FLOAT_EQ(StaticValues::musicVolume, 0.5f);
    EXPECT_FLOAT_EQ(StaticValues::soundVolume, 0.5f);
    for (auto* list : {&StaticValues::buying, &StaticValues::hat_buyed, &StaticValues::plants_buyed,
                       &StaticValues::chair_buyed, &StaticValues::carpet_buyed})
        EXPECT_EQ(*list, std::vector<int>(8, 0));
    EXPECT_EQ(StaticValues::hatkey, std::optional<std::string>(""));
    EXPECT_TRUE(StaticValues::load);
    // A missing key is the normal state of a new game, so it must not be logged as damage.
    EXPECT_EQ(logs->entries().size(), 0u);
}

// One full round trip: set the fields, save, wipe the fields, open the file again and load. It
// covers short and empty lists, an optional without a value, and two fields that are not saved.
TEST_F(StaticValuesTest, SavedValuesComeBackInTheNextRun) {
    StaticValues::coins = 120;
    StaticValues::level = 4;
    StaticValues::musicVolume = 0.25f;
    // Three entries come back as three. Loading does not pad a stored list to the eight zeros that
    // a missing key gives.
    StaticValues::hat_buyed = {0, 1, 0};
    StaticValues::buying = {};
    StaticValues::hatkey.reset();
    StaticValues::lastClaimedTime = "2026-12-01";
    StaticValues::firstEnter = false;
    StaticValues::sound = false;
    SaveS::Save();
    // The fallback "x" tells the two cases apart: it would come back if the key were missing,
    // while "" shows that the key was written with empty text.
    EXPECT_EQ(store->getString("hatkey", "x"), "");  // no value is stored as empty text
    EXPECT_EQ(store->getString("buying", "x"), "");

    // Without this reset the fields would still hold the values set above, and the checks after
    // the load would pass even if nothing had been read from the file.
    StaticValues::resetToInitial();
    store.reopen();
    SaveS::load();
    EXPECT_EQ(StaticValues::coins, 120);
    EXPECT_EQ(StaticValues::level, 4);
    EXPECT_FLOAT_EQ(StaticValues::musicVolume, 0.25f);
    EXPECT_EQ(StaticValues::hat_buyed, (std::vector<int>{0, 1, 0}));
    EXPECT_TRUE(StaticValues::buying.empty());  // saved empty, loads empty
    // The trip is lossy in this one place: a hatkey with no value is saved as empty text and loads
    // as an empty string, not as nullopt.
    EXPECT_EQ(StaticValues::hatkey, std::optional<std::string>(""));
    EXPECT_EQ(StaticValues::lastClaimedTime, "2026-12-01");
    EXPECT_TRUE(StaticValues::firstEnter);  // not saved: true at every start
    // sound has no saved key either, so the false set above is gone and the reset value stands.
    EXPECT_TRUE(StaticValues::sound);
}

TEST_F(StaticValuesTest, SavingTwiceWritesTheSameValues) {
    StaticValues::coins = 7;
    SaveS::Save();
    const uint64_t commits = store->commits();
    SaveS::Save();
    EXPECT_EQ(store->getInt("coins", -1), 7);
    // The second save may commit again or find nothing to write. Both are accepted; the count just
    // must not go down.
    EXPECT_GE(store->commits(), commits);
}

TEST_F(StaticValuesTest, ListCodec) {
    struct Case {
        const char* text;
        std::vector<int> list;
    };
    // Spaces around a number are trimmed and one leading sign is allowed. An empty piece adds no
    // entry, so "1;;0" gives two entries and the 0 moves up to index 1; it does not leave a gap or
    // a zero.
    const Case cases[] = {
        {"", {}},
        {"1;0;2", {1, 0, 2}},
        {"1;;0", {1, 0}},
        {" 2 ; 3", {2, 3}},
        {"-4;+5;", {-4, 5}},
        {"0; 0; 0; 0; 0; 0; 0; 0", std::vector<int>(8, 0)},
        {";;;", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(StaticValues::StringToList(c.text, "k"), c.list) << c.text;
    // Empty pieces, including a trailing separator, are not bad pieces, so none of these texts may
    // log a warning.
    EXPECT_EQ(logs->entries().size(), 0u);
    // The writer puts separators between entries and none at the end, and an empty list becomes
    // empty text, which the reader turns back into an empty list.
    EXPECT_EQ(StaticValues::ListToString({1, 0, 2}), "1;0;2");
    EXPECT_EQ(StaticValues::ListToString({}), "");
    EXPECT_EQ(StaticValues::ListToString({-3}), "-3");
}

// In hat_buyed both x and 99999999999, which is above the 32-bit maximum of 2147483647, are
// dropped. What is left closes up to 1, 0, 1, so the last 1 moves from index 4 to index 2. The
// damage in two lists does not keep coins from loading.
TEST_F(StaticValuesTest, BadListPiecesAreSkippedWithOneWarningPerKeyAndTheRestLoads) {
    store->setString("hat_buyed", "1;x;0;99999999999;1");
    store->setString("chair_buyed", "0;y");
    store->setInt("coins", 55);
    store->save();
    SaveS::load();
    EXPECT_EQ(StaticValues::hat_buyed, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(StaticValues::chair_buyed, (std::vector<int>{0}));
    EXPECT_EQ(StaticValues::coins, 55);
    // Three bad pieces but two warnings, because the pieces are counted per key: two in hat_buyed
    // and one in chair_buyed.
    EXPECT_EQ(logs->count(engine::LogLevel::Warning), 2u);
    // With two or more bad pieces the message gives their number and quotes the first; with a
    // single one it has no number and quotes that piece.
    EXPECT_TRUE(logs->contains(engine::LogLevel::Warning, "Saved list \"hat_buyed\" has 2 pieces that are not 32-bit "
                                                          "integers (the first: \"x\"); skipped"));
    EXPECT_TRUE(logs->contains(engine::LogLevel::Warning,
                               "Saved list \"chair_buyed\" has a piece that is not a 32-bit integer: \"y\"; skipped"));
}

// A warning per piece would flood the log with a million lines here. The good 1 after the last
// separator must still be read, so parsing goes on to the end of the text however many pieces
// fail.
TEST_F(StaticValuesTest, AListOfMillionsOfBadPiecesGivesOneWarning) {
    std::string text;
    for (int i = 0; i < 1000000; ++i) text += "x;";
    EXPECT_TRUE(StaticValues::StringToList(text + "1", "buying") == std::vector<int>{1});
    // An ASSERT, so a wrong count ends the case before the text of the message is checked.
    ASSERT_EQ(logs->count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(logs->contains(engine::LogLevel::Warning, "Saved list \"buying\" has 1000000 pieces that are not "
                                                          "32-bit integers (the first: \"x\"); skipped"));
}

// A piece must be one whole decimal integer that fits 32 bits, with at most one sign and at least
// one digit. A number followed by other characters is dropped whole, not cut: 1e3 does not become
// 1, nor 0x10 become 0.
TEST_F(StaticValuesTest, ListPiecesThatAreNotOneDecimalIntegerAreSkipped) {
    struct Case {
        std::string text;
        std::vector<int> list;
        size_t skipped;
    };
    // Both ends of the 32-bit range are kept and the numbers one beyond them are skipped. The last
    // text holds a zero byte after the 6, so it needs its explicit length of 4: a plain C string
    // would end there and lose the 7.
    const Case cases[] = {
        {"+-5;1", {1}, 1},
        {"--5;-+5;++5", {}, 3},
        {"+;-;1", {1}, 2},
        {"2147483647;-2147483648", {2147483647, -2147483648}, 0},
        {"2147483648;-2147483649;3", {3}, 2},
        {"1e3;0x10;1.0;7", {7}, 3},
        {"\v 4 \f;\t5", {4, 5}, 0},
        {std::string("6\0;7", 4), {7}, 1},
    };
    for (const Case& c : cases) {
        // Clearing per case makes the count below belong to this text alone.
        logs->clear();
        EXPECT_EQ(StaticValues::StringToList(c.text, "k"), c.list) << c.text;
        // The ASSERT also guards the lines below, which read entry 0 of the log.
        ASSERT_EQ(logs->count(engine::LogLevel::Warning), c.skipped ? 1u : 0u) << c.text;
        // The message for a single bad piece has no number in it, so the count can be looked for
        // just from two pieces up.
        if (c.skipped > 1) {
            EXPECT_NE(logs->entries()[0].message.find("has " + std::to_string(c.skipped) + " pieces"), std::string::npos)
                << logs->entries()[0].message;
        }
    }
}

// The piece is 100000 characters long, but the warning quotes its first 40 followed by three dots,
// so a damaged save can't put a huge line into the log.
TEST_F(StaticValuesTest, ALongBadPieceIsQuotedOnlyByItsStart) {
    StaticValues::StringToList(std::string(100000, 'x') + ";1", "buying");
    ASSERT_EQ(logs->count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(logs->contains(engine::LogLevel::Warning, "Saved list \"buying\" has a piece that is not a 32-bit integer: \"" +
                                                              std::string(40, 'x') + "...\"; skipped"));
}

// A save.db written by the first release of the game, with a value other
// than the default in every key: it loads with every value as it was, and
// saving it again writes the same rows.
TEST_F(StaticValuesTest, ASaveOfTheFirstReleaseLoadsWithEveryValueIntact) {
    const auto file = engine::PersistentStore::fileIn(store.folder());
    // The store has to be closed before its file is replaced; the reopen below then starts from
    // the copied rows and not from anything the old connection held.
    store.close();
    // The path is relative, so the test program must run with the root of the source tree as its
    // working directory.
    std::filesystem::copy_file("tests/state/fixtures/save-from-first-release.db", file,
                               std::filesystem::copy_options::overwrite_existing);
    // Taken before the game loads anything, so it shows the file as it was delivered. 24 rows
    // means one for each saved key.
    const auto before = rowsOf(file);
    ASSERT_EQ(before.size(), 24u);
    store.reopen();
    SaveS::load();
    // Clamping, skipping or mending a value logs a warning, so an empty log shows that each value
    // was accepted as stored.
    EXPECT_TRUE(logs->entries().empty()) << logs->entries()[0].message;
    EXPECT_FLOAT_EQ(StaticValues::musicVolume, 0.25f);
    EXPECT_FLOAT_EQ(StaticValues::soundVolume, 0.75f);
    EXPECT_EQ(StaticValues::coins, 1234);
    EXPECT_EQ(StaticValues::HP, 5);
    EXPECT_EQ(StaticValues::Speed, 4);
    EXPECT_EQ(StaticValues::Color, 3);
    EXPECT_EQ(StaticValues::level, 7);
    EXPECT_EQ(StaticValues::score, 321);
    EXPECT_EQ(StaticValues::highScore, 4567);
    EXPECT_EQ(StaticValues::healthCost, 75);
    EXPECT_EQ(StaticValues::SpeedCost, 100);
    EXPECT_EQ(StaticValues::day, 4);
    EXPECT_EQ(StaticValues::lastClaimedTime, "2026-12-20 10:11:12");
    EXPECT_EQ(StaticValues::qualityLevel, 2);
    // The lists in this file have four, five, seven and eight entries and must keep those lengths,
    // since a padded list would also change the rows compared at the end.
    EXPECT_EQ(StaticValues::buying, (std::vector<int>{0, 3, 5, 2}));
    EXPECT_EQ(StaticValues::hat_buyed, (std::vector<int>{1, 0, 1, 0, 1}));
    EXPECT_EQ(StaticValues::plants_buyed, (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(StaticValues::chair_buyed, (std::vector<int>{0, 1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(StaticValues::carpet_buyed, (std::vector<int>{1, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(StaticValues::hatkey, std::optional<std::string>("hat3"));
    EXPECT_EQ(StaticValues::selected_chair, 6);
    EXPECT_EQ(StaticValues::selected_carpet, 3);
    EXPECT_EQ(StaticValues::chapter1, 5);
    EXPECT_EQ(StaticValues::chapter2, 1);
    SaveS::Save();
    // Closing ends the store's use of the file before rowsOf opens its own connection. The
    // comparison covers the kind and the quoted value of each key, but not the order of the rows,
    // because both sides are sorted maps.
    store.close();
    EXPECT_EQ(rowsOf(file), before);
}

// The field list is the one list of keys: the order the store has always
// been written in, each with an initial value that reset puts back.
TEST_F(StaticValuesTest, TheFieldListNamesTheSavedKeysAndTheirInitialValues) {
    const std::vector<std::string> keys = {
        "musicVolume", "soundVolume", "coins", "HP", "Speed", "Color", "level", "score",
        "highScore", "healthCost", "SpeedCost", "day", "lastClaimedTime", "qualityLevel", "buying", "hat_buyed",
        "plants_buyed", "chair_buyed", "carpet_buyed", "hatkey", "selected_chair", "selected_carpet", "chapter1", "chapter2",
    };
    // Vectors compare in order, so moving a field, renaming one or changing what is marked as
    // saved fails here. Such a change also affects saves that already exist.
    EXPECT_EQ(savedKeys(), keys);
    // This goes over the unsaved fields too, since resetToInitial has to put those back as well.
    for (const engine::FieldInfo* f : engine::typeOf<StaticValues>().allFields()) EXPECT_TRUE(f->initial) << f->name;
    // Each value set here differs from the initial one, so a field that the reset leaves out is
    // noticed.
    StaticValues::coins = 99;
    StaticValues::buying = {4};
    StaticValues::hatkey = "hat1";
    StaticValues::firstEnter = false;
    StaticValues::load = true;
    StaticValues::resetToInitial();
    EXPECT_EQ(StaticValues::coins, 0);
    EXPECT_EQ(StaticValues::buying, std::vector<int>(10, 0));
    EXPECT_EQ(StaticValues::hatkey, std::nullopt);
    EXPECT_TRUE(StaticValues::firstEnter);
    EXPECT_FALSE(StaticValues::load);
}

// What the game never produces comes back in its range, one warning per
// value: upgrades of 3 to 999 health and 3 to 15 speed, a level of 0 to
// 99, six colours, three quality levels, prices from 25 and 50 up.
TEST_F(StaticValuesTest, ValuesOutsideWhatTheGameProducesAreClampedWithOneWarning) {
    // field points at the static variable that the load fills, so one loop can check keys that
    // belong to different fields.
    struct Case {
        const char* key;
        int stored;
        int loaded;
        const int* field;
    };
    // Each row stores one number and gives what must be loaded, for example Color 6 becomes 5, as
    // the six colours are 0 to 5. The last two rows sit exactly on an upper bound, INT_MAX coins
    // and 15 speed, and must load unchanged with no warning.
    const Case cases[] = {
        {"Speed", INT_MAX, 15, &StaticValues::Speed},       {"Speed", 50, 15, &StaticValues::Speed},
        {"Speed", -8, 3, &StaticValues::Speed},             {"HP", 0, 3, &StaticValues::HP},
        {"HP", INT_MAX, 999, &StaticValues::HP},            {"level", -5, 0, &StaticValues::level},
        {"level", 1000, 99, &StaticValues::level},          {"coins", -40, 0, &StaticValues::coins},
        {"Color", 6, 5, &StaticValues::Color},              {"qualityLevel", 7, 2, &StaticValues::qualityLevel},
        {"healthCost", 0, 25, &StaticValues::healthCost},   {"SpeedCost", -1, 50, &StaticValues::SpeedCost},
        {"selected_chair", 8, 7, &StaticValues::selected_chair}, {"selected_carpet", -1, 0, &StaticValues::selected_carpet},
        {"day", 0, 1, &StaticValues::day},                  {"chapter1", -3, 0, &StaticValues::chapter1},
        {"coins", INT_MAX, INT_MAX, &StaticValues::coins},  {"Speed", 15, 15, &StaticValues::Speed},
    };
    for (const Case& c : cases) {
        logs->clear();
        store->setInt(c.key, c.stored);
        SaveS::load();
        EXPECT_EQ(*c.field, c.loaded) << c.key << " " << c.stored;
        EXPECT_EQ(logs->count(engine::LogLevel::Warning), c.stored == c.loaded ? 0u : 1u) << c.key << " " << c.stored;
        // Takes the bad value out again. Left in place, it would be clamped and logged in the next
        // case's load too, and that case would count two warnings instead of one.
        store->deleteKey(c.key);
    }
    logs->clear();
    store->setFloat("musicVolume", 8.5f);
    // Entries outside the range are clamped in place, not dropped as unreadable pieces are: 1, 2,
    // -1, 0 becomes 1, 1, 0, 0 with its length kept. In buying the 9 comes down to 5.
    store->setString("hat_buyed", "1;2;-1;0");
    store->setString("buying", "0;9");
    SaveS::load();
    EXPECT_FLOAT_EQ(StaticValues::musicVolume, 1.0f);
    EXPECT_EQ(StaticValues::hat_buyed, (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(StaticValues::buying, (std::vector<int>{0, 5}));
    // One warning for each of the three keys, although hat_buyed holds two bad entries.
    EXPECT_EQ(logs->count(engine::LogLevel::Warning), 3u);
    EXPECT_TRUE(logs->contains(engine::LogLevel::Warning, "Saved value \"hat_buyed\" has 2 entries outside 0 to 1; clamped"));
    EXPECT_TRUE(logs->contains(engine::LogLevel::Warning, "Saved value \"musicVolume\" 8.5 is outside 0 to 1; read as 1"));
}

// Text that is not UTF-8 reads with its bad bytes as U+FFFD, one warning
// per key, and the state can still be written out (dump, the state hash).
TEST_F(StaticValuesTest, TextThatIsNotUtf8IsMendedWithOneWarning) {
    struct Case {
        std::string stored, loaded;
    };
    // In these cases each bad byte becomes its own U+FFFD, which is EF BF BD in UTF-8: the two
    // bytes of the overlong form give two marks and the three of the surrogate give three. Good
    // text before a bad byte is kept, as in the second row.
    const Case cases[] = {
        {"\xff", "\xef\xbf\xbd"},
        {"hat\xc3", "hat\xef\xbf\xbd"},
        {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},          // an overlong "/"
        {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // a surrogate
        {"\xd0\x9a\xd0\xbe\xd1\x82", "\xd0\x9a\xd0\xbe\xd1\x82"},    // Cyrillic, whole
        {"\xf0\x9f\x90\xb1", "\xf0\x9f\x90\xb1"},          // a cat face
    };
    for (const Case& c : cases) {
        logs->clear();
        store->setString("hatkey", c.stored);
        store->setString("lastClaimedTime", c.stored);
        SaveS::load();
        EXPECT_EQ(StaticValues::hatkey, std::optional<std::string>(c.loaded));
        EXPECT_EQ(StaticValues::lastClaimedTime, c.loaded);
        // The same text is stored under two keys, so broken text gives two warnings and valid text
        // gives none.
        EXPECT_EQ(logs->count(engine::LogLevel::Warning), c.stored == c.loaded ? 0u : 2u);
        EXPECT_NO_THROW(engine::writeFields(engine::typeOf<StaticValues>(), nullptr).dump());
    }
}

// Run-time state is read by scenarios, never set by them.
TEST_F(StaticValuesTest, RunTimeStateCannotBeSetFromAFile) {
    engine::Selector selector(*engine);
    // load describes the running game, so the write is refused with an exception, while coins
    // takes the 5 directly into its static field.
    EXPECT_THROW(selector.resolve("StaticValues.load").write(true, *engine), engine::SelectorError);
    EXPECT_NO_THROW(selector.resolve("StaticValues.coins").write(5, *engine));
    EXPECT_EQ(StaticValues::coins, 5);
}

}  // namespace
