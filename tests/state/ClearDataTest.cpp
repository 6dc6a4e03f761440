// The reset button: every field back to its default, the lists replaced,
// and the store holding the reset values at once.

#include "engine/ui/Button.h"
#include "state/ClearData.h"
#include "state/LocalValues.h"
#include "state/SaveS.h"
#include "support/SavedGame.h"
#include "support/TestEngine.h"

namespace {

// play() changes only the static fields and saves nothing, so a reset value found in the store
// must have been written by the code under test.
class ClearDataTest : public test::EngineTest {
protected:
    // A player far into the game.
    static void play() {
        using S = StaticValues;
        // Every field the reset must change gets a value other than the one expected afterwards,
        // so a field it skips fails its check.
        S::Speed = 6, S::score = 40, S::highScore = 900, S::musicVolume = 0.1f, S::soundVolume = 0.9f;
        S::coins = 1234, S::HP = 5, S::Color = 3, S::level = 9, S::firstEnter = false, S::showgdpr = false;
        S::healthCost = 100, S::SpeedCost = 400, S::music = false, S::sound = false, S::showed_ban = true;
        S::day = 4, S::lastClaimedTime = "2026-12-01", S::qualityLevel = 2;
        // The lists have other lengths than the reset ones, eight hats against six and no carpets
        // against eight, so zeroing the entries in place would not be enough.
        S::buying = {0, 3, 5}, S::hat_buyed = {1, 1, 0, 0, 0, 0, 0, 1}, S::plants_buyed = {1};
        S::chair_buyed = {0, 1}, S::carpet_buyed = {};
        S::hatkey = "hat_crown", S::hat = true, S::selected_chair = 2, S::selected_carpet = 1;
        S::chapter1 = 1, S::chapter2 = 1;
        S::mobile = false, S::load = true;
        LocalValues::offerOrder = true;
    }
    // Base classes are constructed before members, so engine is ready when this initialiser uses
    // it.
    test::SavedGame store{engine->log(), "kitten-clear"};
};

TEST_F(ClearDataTest, ResetPutsEveryFieldBackAndSavesAtOnce) {
    play();
    ClearData::ResetStaticValues();
    using S = StaticValues;
    EXPECT_EQ(S::Speed, 3);
    EXPECT_EQ(S::score, 0);
    EXPECT_EQ(S::highScore, 0);
    EXPECT_FLOAT_EQ(S::musicVolume, 0.5f);
    EXPECT_FLOAT_EQ(S::soundVolume, 0.5f);
    EXPECT_EQ(S::coins, 0);
    EXPECT_EQ(S::HP, 3);
    EXPECT_EQ(S::Color, 0);
    EXPECT_EQ(S::level, 0);
    EXPECT_TRUE(S::firstEnter);
    EXPECT_TRUE(S::showgdpr);
    EXPECT_EQ(S::healthCost, 25);
    EXPECT_EQ(S::SpeedCost, 50);
    EXPECT_TRUE(S::music);
    EXPECT_TRUE(S::sound);
    EXPECT_FALSE(S::showed_ban);
    EXPECT_EQ(S::day, 1);
    EXPECT_EQ(S::lastClaimedTime, "");
    EXPECT_EQ(S::qualityLevel, 0);
    // Comparing whole vectors checks the length as well as the zeros, and the length differs from
    // list to list.
    EXPECT_EQ(S::buying, std::vector<int>(10, 0));
    EXPECT_EQ(S::hat_buyed, std::vector<int>(6, 0));  // six, unlike the five of a fresh start
    EXPECT_EQ(S::plants_buyed, std::vector<int>(8, 0));
    EXPECT_EQ(S::chair_buyed, std::vector<int>(7, 0));
    EXPECT_EQ(S::carpet_buyed, std::vector<int>(8, 0));
    // The optional must hold an empty string; one without a value would fail here.
    EXPECT_EQ(S::hatkey, std::optional<std::string>(""));
    EXPECT_FALSE(S::hat);
    EXPECT_EQ(S::selected_chair, 0);
    EXPECT_EQ(S::selected_carpet, 0);
    EXPECT_EQ(S::chapter1, 0);
    EXPECT_EQ(S::chapter2, 0);
    // Left as they are.
    EXPECT_FALSE(S::mobile);
    // load and offerOrder were set to true in play(), so these checks catch a reset that reaches
    // too far.
    EXPECT_TRUE(S::load);
    EXPECT_TRUE(LocalValues::offerOrder);

    struct Stored {
        const char* key;
        std::string text;  // ints as decimals
    };
    const Stored stored[] = {
        {"coins", "0"},   {"HP", "3"},   {"Speed", "3"},     {"level", "0"},   {"highScore", "0"},
        {"healthCost", "25"}, {"SpeedCost", "50"}, {"day", "1"}, {"qualityLevel", "0"},
        {"selected_chair", "0"}, {"chapter2", "0"},
    };
    // The fallback -1 is none of the expected values, so a key that was never saved cannot pass
    // for a stored 0.
    for (const auto& s : stored) EXPECT_EQ(std::to_string(store->getInt(s.key, -1)), s.text) << s.key;
    EXPECT_FLOAT_EQ(store->getFloat("musicVolume", -1), 0.5f);
    // Lists are stored as entries joined by semicolons, so ten zeros show the length was saved
    // too. The fallback "x" tells a missing key from an empty text.
    EXPECT_EQ(store->getString("buying", "x"), "0;0;0;0;0;0;0;0;0;0");
    EXPECT_EQ(store->getString("hat_buyed", "x"), "0;0;0;0;0;0");
    EXPECT_EQ(store->getString("chair_buyed", "x"), "0;0;0;0;0;0;0");
    EXPECT_EQ(store->getString("carpet_buyed", "x"), "0;0;0;0;0;0;0;0");
    EXPECT_EQ(store->getString("hatkey", "x"), "");
    EXPECT_EQ(store->getString("lastClaimedTime", "x"), "");

    // The next run reads the reset values back.
    StaticValues::resetToInitial();
    store.reopen();
    SaveS::load();
    // A fresh start has five hats, so six entries can only have come from the store, not from the
    // resetToInitial() above.
    EXPECT_EQ(StaticValues::hat_buyed, std::vector<int>(6, 0));
    EXPECT_EQ(StaticValues::buying, std::vector<int>(10, 0));
}

TEST_F(ClearDataTest, TheButtonRunsTheReset) {
    auto* buttonObject = make("Reset");
    auto* button = buttonObject->addComponent<engine::Button>();
    // btn is set before the first frame runs, so the component has its button by then.
    make("Settings")->addComponent<ClearData>()->btn = buttonObject;
    frames(1);
    play();
    // No frame runs between the press and the checks, so both the reset and the save must happen
    // inside press() itself. coins shows the reset in memory, level the saved one.
    button->press();
    EXPECT_EQ(StaticValues::coins, 0);
    EXPECT_EQ(store->getInt("level", -1), 0);
}

TEST_F(ClearDataTest, WithoutAButtonItWarnsAndDoesNothing) {
    // The object exists but carries no Button component, which is a different case from a null
    // btn.
    make("Settings")->addComponent<ClearData>()->btn = make("Plain");
    play();
    // play() comes before this frame, so a reset run by mistake during it would change the 1234
    // coins.
    frames(1);
    EXPECT_EQ(StaticValues::coins, 1234);
    // Exactly one warning is allowed, so any other warning logged during the test fails it as
    // well.
    EXPECT_EQ(logs->count(engine::LogLevel::Warning), 1u);
}

}  // namespace
