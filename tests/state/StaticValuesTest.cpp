// The saved game state: the 24 keys, their missing values and the list codec.

#include "state/SaveS.h"
#include "support/SavedGame.h"
#include "support/TestEngine.h"

namespace {

class StaticValuesTest : public test::EngineTest {
protected:
    test::SavedGame store{engine->log(), "kitten-state"};
};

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
    EXPECT_EQ(logs->entries().size(), 0u);
}

TEST_F(StaticValuesTest, SavedValuesComeBackInTheNextRun) {
    StaticValues::coins = 120;
    StaticValues::level = 4;
    StaticValues::musicVolume = 0.25f;
    StaticValues::hat_buyed = {0, 1, 0};
    StaticValues::buying = {};
    StaticValues::hatkey.reset();
    StaticValues::lastClaimedTime = "2026-12-01";
    StaticValues::firstEnter = false;
    StaticValues::sound = false;
    SaveS::Save();
    EXPECT_EQ(store->getString("hatkey", "x"), "");  // no value is stored as empty text
    EXPECT_EQ(store->getString("buying", "x"), "");

    StaticValues::resetToInitial();
    store.reopen();
    SaveS::load();
    EXPECT_EQ(StaticValues::coins, 120);
    EXPECT_EQ(StaticValues::level, 4);
    EXPECT_FLOAT_EQ(StaticValues::musicVolume, 0.25f);
    EXPECT_EQ(StaticValues::hat_buyed, (std::vector<int>{0, 1, 0}));
    EXPECT_TRUE(StaticValues::buying.empty());  // saved empty, loads empty
    EXPECT_EQ(StaticValues::hatkey, std::optional<std::string>(""));
    EXPECT_EQ(StaticValues::lastClaimedTime, "2026-12-01");
    EXPECT_TRUE(StaticValues::firstEnter);  // not saved: true at every start
    EXPECT_TRUE(StaticValues::sound);
}

TEST_F(StaticValuesTest, SavingTwiceWritesTheSameValues) {
    StaticValues::coins = 7;
    SaveS::Save();
    const uint64_t commits = store->commits();
    SaveS::Save();
    EXPECT_EQ(store->getInt("coins", -1), 7);
    EXPECT_GE(store->commits(), commits);
}

TEST_F(StaticValuesTest, ListCodec) {
    struct Case {
        const char* text;
        std::vector<int> list;
    };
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
    EXPECT_EQ(logs->entries().size(), 0u);
    EXPECT_EQ(StaticValues::ListToString({1, 0, 2}), "1;0;2");
    EXPECT_EQ(StaticValues::ListToString({}), "");
    EXPECT_EQ(StaticValues::ListToString({-3}), "-3");
}

TEST_F(StaticValuesTest, BadListPiecesAreSkippedWithAWarningAndTheRestLoads) {
    store->setString("hat_buyed", "1;x;0;99999999999;2");
    store->setInt("coins", 55);
    store->save();
    SaveS::load();
    EXPECT_EQ(StaticValues::hat_buyed, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(StaticValues::coins, 55);
    EXPECT_EQ(logs->count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(logs->contains(engine::LogLevel::Warning,
                               "Saved list \"hat_buyed\" has a piece that is not a 32-bit integer: \"x\"; skipped"));
}

TEST_F(StaticValuesTest, ListPiecesThatAreNotOneDecimalIntegerAreSkipped) {
    struct Case {
        std::string text;
        std::vector<int> list;
        size_t warnings;
    };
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
        logs->clear();
        EXPECT_EQ(StaticValues::StringToList(c.text, "k"), c.list) << c.text;
        EXPECT_EQ(logs->count(engine::LogLevel::Warning), c.warnings) << c.text;
    }
}

TEST_F(StaticValuesTest, ALongBadPieceIsQuotedOnlyByItsStart) {
    StaticValues::StringToList(std::string(100000, 'x') + ";1", "buying");
    ASSERT_EQ(logs->count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(logs->contains(engine::LogLevel::Warning, "Saved list \"buying\" has a piece that is not a 32-bit integer: \"" +
                                                              std::string(40, 'x') + "...\"; skipped"));
}

}  // namespace
