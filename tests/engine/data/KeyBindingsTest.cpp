// KeyBindings: the defaults, rebinding keys and pad buttons with their
// refusals, reading the player's controls.* settings (a faulty value keeps the defaults), and the
// values written back.

#include "DataTest.h"

#include "engine/data/KeyBindings.h"
#include "engine/data/Settings.h"

using namespace engine;

namespace {

// GoogleTest builds a new fixture for each test and each parameter case, so settings and warning
// counts never carry over from one to the next.
class KeyBindingsTest : public ::testing::Test {
protected:
    // Drops the sinks the log starts with and adds the capturing one, whose warnings the tests
    // count. The members below are already built when this body runs, so logs is not null here.
    KeyBindingsTest() {
        log.clearSinks();
        log.addSink(logs);
    }
    Log log;
    std::shared_ptr<CaptureSink> logs = std::make_shared<CaptureSink>();
    // Must stay declared after log: members are built in order, and this one is built from log.
    Settings settings{log};
};

TEST_F(KeyBindingsTest, RebindingReplacesTheFirstKeyAndRefusesATakenOrReservedOne) {
    KeyBindings keys;
    EXPECT_EQ(keys.keys(Action::WalkUp), (KeyBindings::Keys{Key::W, Key::Up}));
    EXPECT_EQ(keys.actionOf(Key::Escape), Action::Pause);
    EXPECT_TRUE(keys.isDefault());

    EXPECT_EQ(keys.rebind(Action::WalkUp, Key::I), KeyBindings::Outcome::Bound);
    EXPECT_EQ(keys.keys(Action::WalkUp), (KeyBindings::Keys{Key::I, Key::Up}));
    // The new key takes the first slot and W is dropped, not pushed into the second, so W now
    // belongs to no action.
    EXPECT_FALSE(keys.actionOf(Key::W));

    std::optional<Action> holder;
    // A is the default of WalkLeft. The refusal names that action through holder and leaves
    // WalkDown with both its keys.
    EXPECT_EQ(keys.rebind(Action::WalkDown, Key::A, &holder), KeyBindings::Outcome::Taken);
    EXPECT_EQ(holder, Action::WalkLeft);
    EXPECT_EQ(keys.keys(Action::WalkDown), (KeyBindings::Keys{Key::S, Key::Down}));
    EXPECT_EQ(keys.rebind(Action::PawLeft, Key::F11), KeyBindings::Outcome::Reserved);
    // Its own second key moves to the front, and the action keeps both.
    EXPECT_EQ(keys.rebind(Action::WalkUp, Key::Up), KeyBindings::Outcome::Bound);
    EXPECT_EQ(keys.keys(Action::WalkUp), (KeyBindings::Keys{Key::Up, Key::I}));

    keys.reset();
    EXPECT_TRUE(keys.isDefault());
}

// One Input lives through three frames: the old key goes down, then the new key, then nothing
// happens.
TEST_F(KeyBindingsTest, HeldAndPressedFollowTheBoundKeys) {
    KeyBindings keys;
    keys.rebind(Action::WalkUp, Key::I);
    Input in;
    InputQueue q;
    q.push(InputEvent::keyDown(Key::W));
    in.beginFrame(q);
    EXPECT_FALSE(keys.held(in, Action::WalkUp));
    // Emptied by hand, so that the next frame is given the new event alone.
    q.clear();
    q.push(InputEvent::keyDown(Key::I));
    in.beginFrame(q);
    EXPECT_TRUE(keys.held(in, Action::WalkUp));
    EXPECT_TRUE(keys.pressed(in, Action::WalkUp));
    q.clear();
    // A frame without events: no key-up came for I, so it is still held, but pressed is true just
    // in the frame where the key went down.
    in.beginFrame(q);
    EXPECT_TRUE(keys.held(in, Action::WalkUp));
    EXPECT_FALSE(keys.pressed(in, Action::WalkUp));
}

TEST_F(KeyBindingsTest, PadButtonsRebindLikeKeys) {
    KeyBindings keys;
    // Today's pad: A jumps (walk up), X and B the paws, Back pauses.
    const PadButton defaults[kActionCount] = {PadButton::A,    PadButton::None, PadButton::None, PadButton::None,
                                              PadButton::X,    PadButton::B,    PadButton::Back};
    // The table is in the order of the Action values: index 4 is PawLeft with X, index 6 is Pause
    // with Back.
    for (int i = 0; i < kActionCount; ++i) EXPECT_EQ(keys.pad(Action(i)), defaults[i]);
    // None means no button and several actions have it at once, so looking it up must not find one
    // of them.
    EXPECT_EQ(keys.actionOf(PadButton::None), std::nullopt);

    EXPECT_EQ(keys.rebind(Action::PawLeft, PadButton::Y), KeyBindings::Outcome::Bound);
    EXPECT_EQ(keys.pad(Action::PawLeft), PadButton::Y);
    EXPECT_EQ(keys.actionOf(PadButton::X), std::nullopt);
    EXPECT_FALSE(keys.isDefault());
    std::optional<Action> holder;
    // B belongs to PawRight, so WalkDown stays without a button.
    EXPECT_EQ(keys.rebind(Action::WalkDown, PadButton::B, &holder), KeyBindings::Outcome::Taken);
    EXPECT_EQ(holder, Action::PawRight);
    EXPECT_EQ(keys.pad(Action::WalkDown), PadButton::None);
    EXPECT_EQ(keys.rebind(Action::Pause, PadButton::Start), KeyBindings::Outcome::Reserved);
    EXPECT_EQ(keys.rebind(Action::PawLeft, PadButton::Y), KeyBindings::Outcome::Bound) << "its own button";

    Input in;
    InputQueue q;
    // X was the default of PawLeft until the rebind above, so pressing it must no longer trigger
    // the paw.
    q.push(InputEvent::padDown(PadButton::X));
    in.beginFrame(q);
    EXPECT_FALSE(keys.pressed(in, Action::PawLeft));
    q.clear();
    q.push(InputEvent::padDown(PadButton::Y));
    in.beginFrame(q);
    EXPECT_TRUE(keys.pressed(in, Action::PawLeft));
    EXPECT_TRUE(keys.held(in, Action::PawLeft));

    keys.reset();
    EXPECT_EQ(keys.pad(Action::PawLeft), PadButton::X);
    EXPECT_TRUE(keys.isDefault());
}

struct PadReadCase {
    const char* name;
    const char* file;
    PadButton pawLeft, pause;  // what the two have after reading it
    // The exact count, so a fault reported twice fails the case as much as one not reported.
    size_t warnings;
};

class KeyBindingsPadRead : public KeyBindingsTest, public ::testing::WithParamInterface<PadReadCase> {};

TEST_P(KeyBindingsPadRead, TakesGoodButtonsAndKeepsTheDefaultsForBadOnes) {
    const PadReadCase& c = GetParam();
    ASSERT_TRUE(settings.loadText(c.file, "settings.json", SettingsLayer::Player));
    KeyBindings keys;
    keys.read(settings, log);
    EXPECT_EQ(keys.pad(Action::PawLeft), c.pawLeft);
    EXPECT_EQ(keys.pad(Action::Pause), c.pause);
    EXPECT_EQ(logs->count(LogLevel::Warning), c.warnings);
}

// A bad name costs just its own entry: with "Z" and "LB", PawLeft keeps X while Pause still gets
// the left shoulder. A clash drops both entries. The last case clashes with a default: the file
// gives X to Pause alone, but PawLeft, not mentioned, still holds X.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyBindingsPadRead,
    ::testing::Values(
        PadReadCase{"none", R"({})", PadButton::X, PadButton::Back, 0},
        PadReadCase{"chosen", R"({"controls": {"pawLeftPad": "y", "pausePad": "RB"}})", PadButton::Y, PadButton::RightShoulder, 0},
        PadReadCase{"unbound", R"({"controls": {"pausePad": "None"}})", PadButton::X, PadButton::None, 0},
        PadReadCase{"unknown button", R"({"controls": {"pawLeftPad": "Z", "pausePad": "LB"}})", PadButton::X, PadButton::LeftShoulder, 1},
        PadReadCase{"empty", R"({"controls": {"pawLeftPad": ""}})", PadButton::X, PadButton::Back, 1},
        PadReadCase{"reserved", R"({"controls": {"pawLeftPad": "Start"}})", PadButton::X, PadButton::Back, 1},
        // A button given to two actions: no pad button of the file is taken, the keys still are.
        PadReadCase{"conflict", R"({"controls": {"pawLeftPad": "Y", "pausePad": "Y"}})", PadButton::X, PadButton::Back, 1},
        PadReadCase{"the default of another", R"({"controls": {"pausePad": "X"}})", PadButton::X, PadButton::Back, 1}),
    [](const ::testing::TestParamInfo<PadReadCase>& info) {
        // GoogleTest allows no spaces in a case name, so "unknown button" becomes
        // "unknown_button".
        std::string n = info.param.name;
        for (char& ch : n) if (ch == ' ') ch = '_';
        return n;
    });

struct ReadCase {
    const char* name;
    const char* file;             // the player's settings file
    // Two slots in order of preference; an action with one key has Key::None in the second.
    KeyBindings::Keys walkUp;     // what walk up has after reading it
    KeyBindings::Keys pause;
    size_t warnings;
};

class KeyBindingsRead : public KeyBindingsTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(KeyBindingsRead, TakesGoodValuesAndKeepsTheDefaultsForBadOnes) {
    const ReadCase& c = GetParam();
    ASSERT_TRUE(settings.loadText(c.file, "settings.json", SettingsLayer::Player));
    KeyBindings keys;
    keys.read(settings, log);
    EXPECT_EQ(keys.keys(Action::WalkUp), c.walkUp);
    EXPECT_EQ(keys.keys(Action::Pause), c.pause);
    EXPECT_EQ(logs->count(LogLevel::Warning), c.warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyBindingsRead,
    ::testing::Values(
        ReadCase{"none", R"({})", {Key::W, Key::Up}, {Key::Escape, Key::None}, 0},
        ReadCase{"chosen", R"({"controls": {"walkUp": ["I", "up"], "pause": ["P"]}})", {Key::I, Key::Up}, {Key::P, Key::None}, 0},
        ReadCase{"unknown key", R"({"controls": {"walkUp": ["Banana"], "pause": ["P"]}})", {Key::W, Key::Up}, {Key::P, Key::None}, 1},
        ReadCase{"three keys", R"({"controls": {"walkUp": ["I", "J", "K"]}})", {Key::W, Key::Up}, {Key::Escape, Key::None}, 1},
        ReadCase{"empty", R"({"controls": {"walkUp": []}})", {Key::W, Key::Up}, {Key::Escape, Key::None}, 1},
        ReadCase{"twice the same", R"({"controls": {"walkUp": ["I", "I"]}})", {Key::W, Key::Up}, {Key::Escape, Key::None}, 1},
        ReadCase{"reserved", R"({"controls": {"walkUp": ["Enter"]}})", {Key::W, Key::Up}, {Key::Escape, Key::None}, 1},
        // A key given to two actions: nothing of the file is taken.
        ReadCase{"conflict", R"({"controls": {"walkUp": ["I"], "pause": ["A"]}})", {Key::W, Key::Up}, {Key::Escape, Key::None}, 1}),
    [](const ::testing::TestParamInfo<ReadCase>& info) {
        std::string n = info.param.name;
        for (char& ch : n) if (ch == ' ') ch = '_';
        return n;
    });

// A round trip: rebind, write the values as a settings file, read that file into new bindings and
// compare.
TEST_F(KeyBindingsTest, TheValuesWrittenReadBackTheSame) {
    KeyBindings keys;
    keys.rebind(Action::WalkUp, Key::I);
    keys.rebind(Action::Pause, Key::P);
    keys.rebind(Action::PawLeft, PadButton::Y);
    Json file = Json::object();
    // The names come as "controls.walkUp", while the file nests them, so the prefix is cut off and
    // the rest becomes a key inside "controls".
    for (auto& [key, value] : keys.settingValues()) file["controls"][key.substr(std::string("controls.").size())] = value;
    EXPECT_EQ(file["controls"]["walkUp"], Json::array({"I", "Up"}));
    ASSERT_TRUE(settings.loadText(file.dump(), "settings.json", SettingsLayer::Player));
    // Starts from the defaults, so I, P and Y can have come from nowhere but the file.
    KeyBindings back;
    back.read(settings, log);
    EXPECT_EQ(back.keys(Action::WalkUp), keys.keys(Action::WalkUp));
    EXPECT_EQ(back.keys(Action::Pause), keys.keys(Action::Pause));
    EXPECT_EQ(file["controls"]["pawLeftPad"], "Y");
    // An action without a button is written as "None", not left out.
    EXPECT_EQ(file["controls"]["walkDownPad"], "None");
    for (int i = 0; i < kActionCount; ++i) EXPECT_EQ(back.pad(Action(i)), keys.pad(Action(i)));
    // No warning means that read accepts everything settingValues writes, the "None" entries
    // included.
    EXPECT_EQ(logs->count(LogLevel::Warning), 0u);
}

}  // namespace
