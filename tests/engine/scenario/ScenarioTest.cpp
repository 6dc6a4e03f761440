// The scenario language: parsing, selectors, and every command against a
// tiny scene with a fake host.

#include "engine/core/Reflect.h"
#include "engine/scenario/ScenarioRunner.h"
#include "engine/scenario/Selector.h"
#include "support/TestEngine.h"
#include "engine/data/FieldJson.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A plain record and not a component, so selectors reach it only through the field that holds it,
// as in #Counter.wallet.coins.
struct Wallet {
    int coins = 0;
    std::string owner = "kitten";
};

// Static, so values outlast a test. The fixture resets level but not lang; a test that depends on
// lang has to set it first.
struct Globals {
    static inline int level = 1;
    static inline std::string lang = "en";
};

class Label : public Component {
public:
    std::string text;
};

// Counts up while the Space key is held; keeps a wallet and a label.
class Counter : public Component {
public:
    // Tells the two counters apart: #Counter[id=2] picks the one on B, while the tests use a bare
    // #Counter for the one on A, which keeps 0.
    int id = 0;
    int count = 0;
    float speed = 1.5f;
    vec3 target{1, 2, 3};
    // The expected texts of the selector and dump tests quote these starting values, so a change
    // here has to be made there as well.
    std::vector<int> items{4, 5};
    Wallet wallet;
    // May be empty, and update checks for that. The counter on B starts without one, which the
    // test of empty references relies on.
    Ref<Label> label;
    // Counts first and writes the label afterwards, so the text shows the count of the same frame:
    // three frames with Space held leave "count 3".
    void update() override {
        if (input().getKey(Key::Space)) ++count;
        if (input().getKeyDown(Key::K)) log().warning("key K went down");
        if (label) label->text = "count " + std::to_string(count);
    }
};

// The names given here are the ones selectors use, and the order of the fields is the order in
// which dump prints them. Each fixture calls this, and registerOnce keeps the types from being
// registered again.
void registerSamples() {
    test::registerOnce([] {
        reflectRecord<Wallet>("Wallet").field("coins", &Wallet::coins).field("owner", &Wallet::owner);
        reflectStatic<Globals>("Globals").field("level", &Globals::level).field("lang", &Globals::lang);
        reflect<Label>("Label").field("text", &Label::text);
        reflect<Counter>("Counter")
            .field("id", &Counter::id)
            .field("count", &Counter::count)
            .field("speed", &Counter::speed)
            .field("target", &Counter::target)
            .field("items", &Counter::items)
            .field("wallet", &Counter::wallet)
            .field("label", &Counter::label);
    });
}

// Plays the game's part for the runner: it notes what was clicked, tapped or steered so that a
// test can compare it, knows a single scene, and offers a data folder with a write still
// outstanding.
class FakeHost : public ScenarioHost {
public:
    explicit FakeHost(Engine& e) : e_(e) {}
    Engine& engine() override { return e_; }
    // Any key but "room" is refused with a reason, which the runner puts into its error line
    // before it ends with code 2.
    bool loadScene(const std::string& key, std::string& error) override {
        if (key != "room") {
            error = "no scene " + key;
            return false;
        }
        e_.changeScene(key, [](Scene& s) { s.createObject("Fresh"); });
        // Runs one frame after the change before the next command gets its turn, so loading a
        // scene also moves game time on by 1/60 s.
        e_.frame(1.0 / 60);
        return true;
    }
    bool click(GameObject& target, std::string&) override {
        // Keeps the path as text and not a pointer, so a test can still check it after a later
        // command has changed the scene.
        clicked = target.path();
        return true;
    }
    bool tap(GameObject& target, std::string&) override {
        tapped = target.path();
        return true;
    }
    bool setJoystick(vec2 axes, std::string&) override {
        joystick = axes;
        return true;
    }
    std::filesystem::path dataDir() const override { return data; }
    void finishWrites() override {
        // What a service would still have been writing.
        if (!pendingLine.empty()) std::ofstream(data / "events.jsonl", std::ios::app) << pendingLine << "\n";
        // Cleared so that a further call adds nothing; the line is counted once however often the
        // runner asks for the writes to be finished.
        pendingLine.clear();
    }
    std::string clicked, tapped;
    vec2 joystick{0};
    // The folder expect-lines looks in. A test that uses that command has to set it before the
    // run.
    std::filesystem::path data;
    std::string pendingLine;

private:
    // Not owned: the engine has to outlive the host. In the fixture it belongs to the base class,
    // and elsewhere it is declared before the host.
    Engine& e_;
};

// Sets up a small scene for the scripts: a label at Canvas/Panel/Coins, and objects A and B with a
// counter each, of which only A's starts out linked to the label.
class ScenarioTest : public test::EngineTest {
protected:
    ScenarioTest() : host(*engine) {
        registerSamples();
        // The variable is static, so a value set by an earlier test would otherwise still be
        // there.
        Globals::level = 1;
        GameObject* canvas = make("Canvas");
        GameObject* panel = make("Panel", &canvas->transform());
        labelObject = make("Coins", &panel->transform());
        label = labelObject->addComponent<Label>();
        GameObject* a = make("A");
        counterA = a->addComponent<Counter>();
        counterA->label = label;
        GameObject* b = make("B");
        counterB = b->addComponent<Counter>();
        counterB->id = 2;
        // A position away from the origin lets a selector show that it really read B and not A.
        b->transform().setPosition({5, 0, 0});
    }
    // Runs a script and returns its exit code: 0 when everything held, 1 when an expectation
    // failed, 2 when a command could not be carried out. Each call makes a new runner, but the
    // engine and the host stay, so a second run goes on from the scene and the game time the first
    // one left.
    int run(const std::string& text, std::string* output = nullptr) {
        std::ostringstream out;
        ScenarioRunner runner(host, out);
        int code = runner.run(ScenarioScript::parse(text, "t.scn"));
        // Replaces the text and doesn't append to it, so after two runs the string holds the
        // second one's output.
        if (output) *output = out.str();
        return code;
    }
    FakeHost host;
    // These are plain pointers into the scene built above, for checks from C++ such as
    // counterA->count; they own nothing.
    GameObject* labelObject;
    Label* label;
    Counter* counterA;
    Counter* counterB;
};

// Nothing is run here: each of these mistakes has to be found by parse alone, so a bad last line
// is reported before the first command has had any effect.
TEST(ScenarioParseTest, MalformedLinesNameFileLineAndFix) {
    const std::pair<std::string, std::string> cases[] = {
        {"jump 3", "t.scn:1: unknown command \"jump\""},
        {"wait", "t.scn:1: expected \"wait SECONDS\""},
        {"wait soon", "t.scn:1: \"soon\" is not a number (expected \"wait SECONDS\")"},
        {"frames 2.5", "t.scn:1: frames needs a whole number of zero or more"},
        {"key down Hyper", "t.scn:1: unknown key \"Hyper\""},
        {"expect #A.count 3", "t.scn:1: expected a comparison"},
        {"expect #A.count ~= 3", "t.scn:1: expected a tolerance after the value of ~="},
        {"until #A.count == 3", "t.scn:1: expected \"until SELECTOR OP VALUE within SECONDS\""},
        {"mouse press middle", "t.scn:1: the mouse button is left or right"},
        {"joystick 2 0", "t.scn:1: joystick axes lie in [-1, 1]"},
        {"expect-log loud \"x\"", "t.scn:1: the log level is info, warning or error"},
        {"expect-lines ../save.db \"x\" == 1", "t.scn:1: the file is a path inside the data folder"},
        {"expect-lines /etc/passwd \"x\" == 1", "t.scn:1: the file is a path inside the data folder"},
        {"expect-lines a.jsonl \"x\" contains 1", "t.scn:1: expect-lines compares a count"},
        {"expect-lines a.jsonl \"x\" == some", "t.scn:1: \"some\" is not a number"},
        {"expect-lines a.jsonl == 1", "t.scn:1: expected \"expect-lines FILE "},
        {"# fine\n\nexpect #A.count == 1 2", "t.scn:3: unexpected words after the value"},
        // Numbers that would never end a wait, or do not fit what holds them.
        {"wait inf", "t.scn:1: \"inf\" is not a number"},
        {"until #A.count == 3 within nan", "t.scn:1: \"nan\" is not a number"},
        {"until #A.count == 3 within -1", "t.scn:1: until needs a time of zero or more seconds"},
        {"frames 1e300", "t.scn:1: frames needs a whole number of zero or more"},
        {"touch down 1e300 1 1", "t.scn:1: a touch id is a whole number"},
        {"pointer move 1e300 0", "t.scn:1: \"1e300\" is out of range"},
        {"expect #A.speed ~= 1 -0.5", "t.scn:1: a tolerance is zero or more"},
        // Past the stated longest run of one command (a float-to-integer overflow before).
        {"wait 1e308", "t.scn:1: 1e308 s is longer than a scenario command may run (at most 86400 s)"},
        {"wait 86400.5", "t.scn:1: 86400.5 s is longer than a scenario command may run"},
        {"until #A.count == 3 within 1e9", "t.scn:1: 1e9 s is longer than a scenario command may run"},
        {"swipe 0 0 1 1 1e6", "t.scn:1: 1e6 s is longer than a scenario command may run"},
        {"frames 999999999999999", "t.scn:1: 999999999999999 frames are more than a scenario command may run (at most 10000000)"},
        // Nested deeper than scene files may be: copying or printing it would overflow the stack.
        {"wait 1\nset #A.items " + std::string(100000, '[') + std::string(100000, ']'),
         "t.scn:2: the value is nested deeper than 64 levels"},
        {"expect #A.items == " + std::string(65, '[') + std::string(65, ']'), "t.scn:1: the value is nested deeper than 64 levels"},
        // A value that is not JSON still names its line.
        {"wait 1\nset #A.count [1,", "t.scn:2: \"[1,\" is not a valid value"},
        {"expect #A.count == {\"a\"", "t.scn:1: \"{\"a\"\" is not a valid value"},
        // Output is JSON: bytes that are not UTF-8 are refused before anything quotes them.
        {"wait 1\necho caf\xe9", "t.scn:2: the line is not UTF-8 text"},
        {"expect #A.owner == \"\xc0\xaf\"", "t.scn:1: the line is not UTF-8 text"},
        {"echo \xed\xa0\x80", "t.scn:1: the line is not UTF-8 text"},
    };
    for (auto [text, message] : cases) {
        try {
            ScenarioScript::parse(text, "t.scn");
            // Notes the failure and carries on, so one accepted line doesn't hide the results of
            // the cases after it.
            ADD_FAILURE() << "no error for: " << text;
        } catch (const ScenarioError& e) {
            // With 0 as the position, rfind tries only the very start, so this checks a prefix. A
            // message may go on after the expected text, for example with the form the command
            // should have.
            EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
        }
    }
}

TEST(ScenarioParseTest, BlankLinesOfAnyWhitespaceAreSkipped) {
    auto s = ScenarioScript::parse("wait 1\n\f\n\v \t\r\n  # note\nframes 2\necho caf\xc3\xa9 \xe2\x9c\x93\n", "t.scn");
    ASSERT_EQ(s.commands.size(), 3u);
    EXPECT_EQ(s.commands[1].line, 5);
    // echo has no selector, and its text is kept in this field. The bytes beyond ASCII come
    // through unchanged.
    EXPECT_EQ(s.commands[2].selector, "caf\xc3\xa9 \xe2\x9c\x93");
}

// A hash has two meanings here. Directly before a type name, as in #Loader, it belongs to the
// selector; before a space it starts a comment; inside quotes it is ordinary text.
TEST(ScenarioParseTest, CommentsAndSelectorsWithHashes) {
    auto s = ScenarioScript::parse("# comment\n  # indented comment\nclick #Loader[level=1].play_btn   # trailing\n"
                                   "expect-log warning \"[Sound] missing: x # not a comment\"\n",
                                   "t.scn");
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].selector, "#Loader[level=1].play_btn");
    EXPECT_EQ(s.commands[0].line, 3);
    // The quotes are gone, while the brackets, the colon and the hash between them stay.
    EXPECT_EQ(s.commands[1].selector, "[Sound] missing: x # not a comment");
}

TEST_F(ScenarioTest, SelectorsReachFieldsThroughReferencesRecordsAndLists) {
    Selector sel(*engine);
    // A's wallet keeps 0 coins, so reading 9 proves that the filter [id=2] chose B.
    counterB->wallet.coins = 9;
    // Steps can be mixed: an object path with slashes or dots, a component named or left out, a
    // list index, a reference followed to its object. A final count on a list gives its number of
    // entries, so #Counter.items.count is 2, while #Counter.count is the component's own field.
    const std::pair<const char*, Json> cases[] = {
        {"#Counter.id", 0},
        {"#Counter[id=2].id", 2},
        {"#Counter[id=2].position", Json::array({5, 0, 0})},
        {"B.position[0]", 5},
        {"B.position.x", 5},
        {"#Counter[id=2].position.z", 0},
        {"#Counter[id=2].wallet.coins", 9},
        {"#Counter.items[1]", 5},
        {"#Counter.items.count", 2},
        {"#Counter.label.gameObject.name", "Coins"},
        {"Canvas/Panel/Coins.text", ""},
        {"Canvas/Panel/Coins.Label.text", ""},
        {"Canvas.Panel.Coins.active", true},
        {"B.Counter.speed", 1.5},
        {"B.target", Json::array({1, 2, 3})},
        {"Globals.level", 1},
    };
    for (auto& [selector, expected] : cases) {
        try {
            EXPECT_TRUE(scenarioEqual(sel.resolve(selector).read(), expected))
                << selector << " read " << sel.resolve(selector).read();
        } catch (const SelectorError& e) {
            ADD_FAILURE() << selector << ": " << e.what();
        }
    }
}

TEST_F(ScenarioTest, UnknownSelectorsSayWhatIsMissing) {
    Selector sel(*engine);
    // The hints offer the closest registered name. Index 7 fails because items holds two entries,
    // and id 3 because the counters have 0 and 2.
    const std::pair<const char*, const char*> cases[] = {
        {"#Countr.id", "no component type Countr (did you mean Counter?)"},
        {"#Counter.cont", "Counter has no field \"cont\" (did you mean count?)"},
        {"Nowhere/Else", "no object at this path"},
        {"#Counter.items[7]", "index 7 is past the end (2 entries)"},
        {"#Counter[id=3]", "no active object carries Counter"},
        {"#Counter[id=2].label.text", "the reference is empty"},
    };
    for (auto [selector, message] : cases) {
        try {
            // Both steps stand inside the try, since the error may come from finding the target or
            // from reading it.
            sel.resolve(selector).read();
            ADD_FAILURE() << "no error for " << selector;
        } catch (const SelectorError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

// One long script whose lines build on each other, so a line added in the middle can change what
// later ones see.
TEST_F(ScenarioTest, InputSetExpectAndDump) {
    std::string out;
    // Space is held for three frames and released for two, so the count stops at 3 and the label
    // reads "count 3". Speed 2.25 passes against 2.3 because the difference, 0.05, is within the
    // tolerance of 0.1. B counted the same three frames, so the shared label keeps its text once B
    // is linked to it as well.
    int code = run(
        "key down Space\n"
        "frames 3\n"
        "key up Space\n"
        "frames 2\n"
        "expect #Counter.count == 3\n"
        "expect Canvas/Panel/Coins.text == \"count 3\"\n"
        "expect Canvas/Panel/Coins.text contains \"nt 3\"\n"
        "set #Counter.speed 2.25\n"
        "expect #Counter.speed ~= 2.3 0.1\n"
        "expect #Counter.speed > 2\n"
        "set Globals.lang de\n"
        "expect Globals.lang == de\n"
        "set #Counter[id=2].label Canvas/Panel/Coins\n"
        "expect #Counter[id=2].label.text == \"count 3\"\n"
        "set B.position [1, 2, 3]\n"
        "expect #Counter[id=2].position == [1, 2, 3]\n"
        "expect #Counter.items contains 5\n"
        "key press K\n"
        "expect-log warning \"key K went down\"\n"
        "dump #Counter.wallet\n"
        "echo done\n",
        &out);
    EXPECT_EQ(code, 0) << out;
    // Read from C++ to show that set changed the variable itself.
    EXPECT_EQ(Globals::lang, "de");
    // Expectations that hold print nothing, so only the dump and the echo leave a line.
    EXPECT_EQ(out, "{\"dump\":\"#Counter.wallet\",\"value\":{\"coins\":0,\"owner\":\"kitten\"}}\n{\"echo\":\"done\"}\n");
}

TEST_F(ScenarioTest, DumpPrintsFieldsInDeclarationOrderAndFloatsInShortestForm) {
    std::string out;
    // The nearest float to 0.2 is about 0.200000003, and dump has to shorten it to 0.2 again. lang
    // is set first because another test may have left "de" in it.
    EXPECT_EQ(run("set #Counter.speed 0.2\nset #Counter.target [0.1, -2.5, 1e-7]\ndump #Counter\ndump #Counter.speed\n"
                  "set Globals.lang en\ndump Globals\n",
                  &out),
              0)
        << out;
    // The fields follow the order in registerSamples. A reference is printed as the path of its
    // object and the component type, not as the contents of the label.
    EXPECT_EQ(out,
              R"({"dump":"#Counter","value":{"id":0,"count":0,"speed":0.2,"target":[0.1,-2.5,1e-07],"items":[4,5],)"
              R"("wallet":{"coins":0,"owner":"kitten"},"label":{"ref":"Canvas/Panel/Coins:Label"}}})" "\n"
              R"({"dump":"#Counter.speed","value":0.2})" "\n"
              R"({"dump":"Globals","value":{"level":1,"lang":"en"}})" "\n");
    // expect and the state hash still see the float as stored.
    EXPECT_EQ(run("expect #Counter.speed == 0.2\n"), 0);
}

TEST(ScenarioHeaderTest, TheKittenLineGivesOptionsSplitAsAShellWould) {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("kitten-header-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const struct {
        std::string text;
        std::vector<std::string> words;
    } cases[] = {
        {"# kitten: --scene home3 --saved level=3\nwait 1\n", {"--scene", "home3", "--saved", "level=3"}},
        {"# kitten:   --set \"ads.rewardType=two words\" --lang 'en'\r\n", {"--set", "ads.rewardType=two words", "--lang", "en"}},
        {"# kitten:\n", {}},
        {"wait 1\n# kitten: --scene home3\n", {}},  // only the first line is a header
        {"# options: --scene home3\n", {}},
    };
    for (const auto& c : cases) {
        // Binary mode keeps the line ends as given, so the case ending in a carriage return and
        // newline checks that neither sticks to the last word.
        std::ofstream(dir / "h.scn", std::ios::binary) << c.text;
        EXPECT_EQ(ScenarioScript::headerOptions((dir / "h.scn").string()), c.words) << c.text;
    }
    // A quote that is never closed is an error; the rest of the line is not quietly taken as the
    // word.
    std::ofstream(dir / "h.scn", std::ios::binary) << "# kitten: --lang \"en\n";
    EXPECT_THROW(ScenarioScript::headerOptions((dir / "h.scn").string()), ScenarioError);
    // To the commands the header is a comment.
    EXPECT_TRUE(ScenarioScript::parse("# kitten: --scene home3\n", "h.scn").commands.empty());
    fs::remove_all(dir);
}

TEST_F(ScenarioTest, FailedExpectationsReportAndExitOne) {
    std::string out;
    // A failed expectation doesn't end the run: all three are tried and reported, and the exit
    // code is 1 at the end.
    EXPECT_EQ(run("expect #Counter.count == 4\nexpect #Counter.speed < 1\nexpect-log error \"never\"\n", &out), 1);
    // Only the first report is compared in full. Its keys are in alphabetical order, unlike those
    // of a dump, and the expected value is stored under its operator.
    EXPECT_EQ(out.substr(0, out.find('\n')),
              R"({"actual":0,"command":"expect #Counter.count == 4","expected":{"==":4},"failure":"expectation not met","file":"t.scn","line":1,"selector":"#Counter.count"})");
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3);
}

TEST_F(ScenarioTest, ExpectLinesCountsTheLinesOfADataFileThatHoldATextAfterTheWritesEnd) {
    host.data = std::filesystem::temp_directory_path() / ("kitten-scenario-lines-" + std::to_string(::getpid()));
    // Clears what an interrupted run may have left, so the line counts start from a known file.
    std::filesystem::remove_all(host.data);
    std::filesystem::create_directories(host.data);
    std::ofstream(host.data / "events.jsonl") << "{\"name\":\"geo_set\"}\n{\"name\":\"other\"}\n";
    // The file starts with one geo_set line and this adds the second, so the count of 2 is reached
    // only if the runner has the writes finished before it reads.
    host.pendingLine = "{\"name\":\"geo_set\",\"late\":true}";
    std::string out;
    // A file that doesn't exist counts as holding 0 lines and is not an error.
    EXPECT_EQ(run("expect-lines events.jsonl \"\\\"geo_set\\\"\" == 2\n"
                  "expect-lines events.jsonl \"\" == 3\n"
                  "expect-lines missing.jsonl \"\" == 0\n",
                  &out),
              0)
        << out;
    // One line holds "other", so asking for two fails. The pending line was written in the first
    // run and is not added again.
    EXPECT_EQ(run("expect-lines events.jsonl \"other\" >= 2\n", &out), 1);
    EXPECT_EQ(out.substr(0, out.find('\n')),
              R"({"actual":1,"command":"expect-lines events.jsonl \"other\" >= 2","expected":{">=":2},"failure":"the lines of events.jsonl holding the text are not as expected","file":"t.scn","line":1,"selector":"other"})");
    std::filesystem::remove_all(host.data);
}

TEST_F(ScenarioTest, UntilRunsFramesAndGivesUp) {
    std::string out;
    // At 60 frames a second the count reaches 30 after 0.5 s, well within the limit of one second.
    EXPECT_EQ(run("key down Space\nuntil #Counter.count >= 30 within 1\nkey up Space\n", &out), 0) << out;
    // Exactly 30 shows that until stops in the first frame where the condition holds and doesn't
    // use up its time.
    EXPECT_EQ(counterA->count, 30);
    // Space is up by now, so the count can't grow and the wait runs its full 0.5 s. The selector
    // could be read, so this is a failed expectation with code 1, not an error with code 2.
    EXPECT_EQ(run("until #Counter.count >= 1000 within 0.5\n", &out), 1);
    EXPECT_NE(out.find("not true within 0.5 s"), std::string::npos);
    EXPECT_NEAR(engine->time().unscaledTime, 1.0, 1e-6);  // 30 frames, then 30 more
}

// Makes an object named "Late" on its twentieth frame, as a scene that is
// still loading brings its objects some frames after it was asked for.
class LateMaker : public Component {
public:
    int frames = 0;
    void update() override {
        // Compared with == so that one object is made and not another in each later frame.
        if (++frames == 20) scene().createObject("Late");
    }
};

TEST_F(ScenarioTest, UntilWaitsForWhatItNamesToAppear) {
    make("Maker")->addComponent<LateMaker>();
    std::string out;
    // A selector that finds nothing is tried again after each frame and isn't an error at once.
    // The object appears in frame 20, which ends the wait at 20/60 s.
    EXPECT_EQ(run("until Late.name == Late within 1\necho there\n", &out), 0) << out;
    EXPECT_EQ(out, "{\"echo\":\"there\"}\n");
    EXPECT_NEAR(engine->time().unscaledTime, 20.0 / 60, 1e-6);
    // Never there: the selector's own complaint, once the time has run out.
    EXPECT_EQ(run("until Never.active == true within 0.5\necho never\n", &out), 2);
    EXPECT_NE(out.find("no object at this path in the scene (still so after 0.5 s)"), std::string::npos)
        << out;
    EXPECT_EQ(out.find("never\"}"), std::string::npos);
    // The 20 frames of the first run and the 30 of the half second waited in vain.
    EXPECT_NEAR(engine->time().unscaledTime, 50.0 / 60, 1e-6);
}

TEST_F(ScenarioTest, HostCommandsAndUnknownSelectorsExitTwo) {
    std::string out;
    // The click names its object by path, the tap through a reference: #Counter.label leads to the
    // label component, and the host is handed the object that carries it. Both therefore end at
    // Coins.
    EXPECT_EQ(run("click Canvas/Panel/Coins\ntap #Counter.label\njoystick 0.5 -1\nload-scene room\nexpect Fresh.name == Fresh\n", &out), 0) << out;
    EXPECT_EQ(host.clicked, "Canvas/Panel/Coins");
    EXPECT_EQ(host.tapped, "Canvas/Panel/Coins");
    EXPECT_EQ(host.joystick, vec2(0.5f, -1));
    // An unknown scene stops the script at once, so the output is that one error line without the
    // echo.
    EXPECT_EQ(run("load-scene cellar\necho never\n", &out), 2);
    EXPECT_EQ(out, R"({"command":"load-scene cellar","error":"no scene cellar","file":"t.scn","line":1})" "\n");
}

// Rolls the shared random generator every frame.
class Roller : public Component {
public:
    int last = 0;
    void update() override { last = random().range(0, 1000); }
};
// Compares whole outputs, so any difference between two runs with the same seed fails the test,
// not just one in the final value.
TEST(ScenarioDeterminismTest, SameSeedSameScenarioSameOutput) {
    test::registerOnce([] { reflect<Roller>("Roller").field("last", &Roller::last); });
    // Engine, host and output are made anew in each call, so the seed is the only thing that can
    // differ.
    auto once = [](uint64_t seed) {
        Engine e(seed);
        e.log().clearSinks();
        FakeHost host(e);
        e.activeScene().createObject("R")->addComponent<Roller>();
        std::ostringstream out;
        // Dumps after 10 and after 13 frames, to compare the generator at two points of its
        // course. The first finds the component by type, the second the object by name.
        ScenarioRunner(host, out).run(ScenarioScript::parse("frames 10\ndump #Roller\nframes 3\ndump R\n", "d.scn"));
        return out.str();
    };
    EXPECT_EQ(once(5), once(5));
    EXPECT_NE(once(5), once(6));
}

}  // namespace
