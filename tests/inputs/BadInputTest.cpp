// Bad input from outside the program, end to end: the real game on a copy
// of its assets with one file broken, a player's settings file and command
// line of the wrong types, and scenario files with faulty lines. Each gives
// one clear error and the rest of the game goes on as before.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The log lines of one level ("error: ...").
std::vector<std::string> logLines(const std::string& log, const std::string& level) {
    std::vector<std::string> out;
    for (const std::string& line : lines(log))
        if (line.rfind(level + ": ", 0) == 0) out.push_back(line);
    return out;
}

struct GameRun {
    int code = -1;
    std::string out;  // scenario lines and the state hash
    std::string err;  // the log
};

class BadInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kitten-badinput-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(dir, ec);
    }

    // The shipped assets copied into the scratch folder, to be broken there.
    fs::path copyAssets() {
        const char* root = std::getenv("KITTEN_SOURCE_DIR");
        const fs::path assets = dir / "assets";
        fs::copy(fs::path(root ? root : ".") / "assets", assets, fs::copy_options::recursive);
        return assets;
    }

    // kitten --headless --scenario (scenario text) ARGS on a fresh data
    // folder; the player's settings live under dir/config.
    GameRun play(const std::string& scenario, const std::vector<std::string>& args) {
        const fs::path script = dir / "play.scn";
        writeText(script, scenario);
        std::vector<std::string> all = {"--headless", "--scenario", script.string()};
        all.insert(all.end(), args.begin(), args.end());
        return run(kitten(all));
    }

    // The program with these options and no scenario: the window unless
    // args say --headless.
    GameRun launch(const std::vector<std::string>& args) { return run(kitten(args)); }

    // The window for a few seconds, resized by "the player" (xdotool, as a
    // window manager would) as soon as it is on screen; found by its
    // process, since other tests may have windows open on the same display.
    // Five seconds, so that on a loaded machine the resize still comes
    // before the window closes.
    GameRun launchAndResize(std::vector<std::string> args, int width, int height) {
        args.insert(args.begin(), {"--seconds", "5"});
        return run("bash -c \"" + kitten(args) + " & pid=\\$!; xdotool search --sync --all --pid \\$pid --name '^Kitten$' windowsize " +
                   std::to_string(width) + " " + std::to_string(height) + " >/dev/null; wait \\$pid\"");
    }

    // The command line of the program on a fresh data folder, its output
    // into dir; the player's settings live under dir/config.
    std::string kitten(const std::vector<std::string>& args) const {
        std::string command = "XDG_CONFIG_HOME='" + (dir / "config").string() + "' SDL_AUDIODRIVER=dummy '" +
                              std::string(KITTEN_PROGRAM) + "' --seed 1 --data-dir '" + (dir / "data").string() + "'";
        // Under ASan a window run reports a few hundred bytes of the GL and X
        // libraries as leaked at exit, with no usable stack (as in
        // e2e/record-replay); the headless runs check the game's own leaks.
        if (std::find(args.begin(), args.end(), "--headless") == args.end())
            command = "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 " + command;
        for (const std::string& a : args) command += " '" + a + "'";
        return command + " >'" + (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() + "'";
    }

    GameRun run(const std::string& command) const {
        const int status = std::system(command.c_str());
        GameRun r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readText(dir / "out.txt");
        r.err = readText(dir / "err.txt");
        return r;
    }

    fs::path dir;
};

// Window cases need a display (tools/test starts Xvfb).
#define NEEDS_DISPLAY()                                                              \
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under Xvfb as tools/test does"

// ---- scenario files --------------------------------------------------------

struct BadScript {
    std::string text;
    std::string error;  // the start of the one error line, after the file name
};

TEST_F(BadInputTest, AScenarioWithABadLineRunsNothingAndExitsTwo) {
    const BadScript cases[] = {
        {"echo before\nwait 1\nfly away\n", ":3: unknown command \"fly\""},
        {"echo before\nwait soon\n", ":2: \"soon\" is not a number (expected \"wait SECONDS\")"},
        {"echo before\nset StaticValues.buying [1, 2\n", ":2: \"[1, 2\" is not a valid value"},
        {"echo before\n\necho caf\xe9\n", ":3: the line is not UTF-8 text"},
        {"echo before\nuntil StaticValues.coins == 1 within inf\n", ":2: \"inf\" is not a number"},
        {"echo before\nexpect StaticValues.coins == 1 2\n", ":2: unexpected words after the value"},
        // A value nested 100,000 deep overflowed the stack.
        {"echo before\nset StaticValues.coins " + std::string(100000, '[') + std::string(100000, ']') + "\n",
         ":2: the value is nested deeper than 64 levels"},
        // A wait of 1e308 took no time; a count of 10^15 frames ran for ever.
        {"echo before\nwait 1e308\n", ":2: 1e308 s is longer than a scenario command may run (at most 86400 s)"},
        {"echo before\nframes 999999999999999\n",
         ":2: 999999999999999 frames are more than a scenario command may run (at most 10000000)"},
    };
    for (const BadScript& c : cases) {
        SCOPED_TRACE(c.text);
        const GameRun r = play(c.text, {});
        EXPECT_EQ(r.code, 2);
        // One line and nothing more: no echo, no state hash, no frames run.
        const std::vector<std::string> out = lines(r.out);
        ASSERT_EQ(out.size(), 1u) << r.out;
        const json line = json::parse(out[0]);
        ASSERT_TRUE(line.contains("error")) << out[0];
        EXPECT_EQ(line["error"].get<std::string>().rfind((dir / "play.scn").string() + c.error, 0), 0u) << out[0];
    }
}

// ---- scene files -----------------------------------------------------------

// Adds an object whose light has a text for a number to a scene file.
void breakScene(const fs::path& file) {
    json scene = json::parse(readText(file));
    scene["objects"].push_back(
        {{"name", "Lamp"}, {"components", json::array({{{"type", "Light"}, {"fields", {{"intensity", "bright"}}}}})}});
    writeText(file, scene.dump(1));
}

const char* kBrokenHome1 = "scenes/home1.json: object \"Lamp\": Light.intensity: expected a number, got \"bright\"";

TEST_F(BadInputTest, ABrokenLevelOpenedFromTheMenuLeavesThePlayerInTheMenu) {
    const fs::path assets = copyAssets();
    breakScene(assets / "scenes/home1.json");
    const GameRun r = play("wait 2.5\n"
                       "click Canvas/Privacy/Window/Card/Close\n"
                       "click Canvas/LevelSelect/Levels/Level1\n"
                       "frames 2\n"
                       "wait 3\n"
                       "click AdvertCard/Close\n"
                       "wait 3\n"
                       "expect Canvas/LevelSelect.activeInHierarchy == true\n"
                       "expect Canvas/TopBar/CoinCounter/Amount.Text.text == \"120\"\n"
                       "expect StaticValues.level == 3\n"
                       "expect StaticValues.coins == 120\n"
                       // The menu still answers: the same press tries, and fails, again.
                       "click Canvas/LevelSelect/Levels/Level1\n"
                       "wait 3\n"
                       "expect Canvas/LevelSelect.activeInHierarchy == true\n",
                       // An odd progress: no item offer comes over the level list.
                       {"--assets", assets.string(), "--lang", "en", "--saved", "level=3", "--saved", "coins=120"});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(lines(r.out).size(), 1u) << r.out;  // the state hash
    const std::string error = std::string("error: [InitMenu] Scene \"home1\" did not load: ") + kBrokenHome1;
    EXPECT_EQ(logLines(r.err, "error"), (std::vector<std::string>{error, error}));
}

TEST_F(BadInputTest, StartingInABrokenSceneNamesItsFileObjectAndField) {
    const fs::path assets = copyAssets();
    breakScene(assets / "scenes/home1.json");
    const GameRun r = play("wait 1\n", {"--assets", assets.string(), "--scene", "home1"});
    // A run asked to start in a scene that does not load stops there: exit 1, one error, nothing played.
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(logLines(r.err, "error"),
              std::vector<std::string>{std::string("error: Scene \"home1\" cannot be loaded: ") + kBrokenHome1});
}

// ---- the command line and the scenario header ---------------------------------

struct BadStart {
    std::vector<std::string> args;
    int code;
    std::string error;  // the one error line, or the start of CLI's message
};

TEST_F(BadInputTest, OptionsThatCannotStartTheGameExitWithOneError) {
    const BadStart cases[] = {
        // These gave one error, then an empty scene and exit 0.
        {{"--headless", "--scene", "../../etc/passwd"},
         1,
         "error: Scene \"../../etc/passwd\" cannot be loaded: asset \"../../etc/passwd\" is not in the catalogue"},
        {{"--headless", "--assets", "/etc"}, 1, "error: Asset catalogue: file catalogue.json does not exist"},
        {{"--headless", "--assets", "/nowhere/at/all"}, 1,
         "kitten: no assets folder at /nowhere/at/all (set --assets or KITTEN_ASSETS_DIR)"},
        // Not-a-number passed every range check.
        {{"--headless", "--frame-dt", "nan"}, 2, "--frame-dt: \"nan\" is not a finite number"},
        {{"--headless", "--seconds", "nan"}, 2, "--seconds: \"nan\" is not a finite number"},
        {{"--headless", "--stats", "nan"}, 2, "--stats: \"nan\" is not a finite number"},
        {{"--headless", "--seconds", "inf"}, 2, "--seconds: \"inf\" is not a finite number"},
        {{"--headless", "--seconds", "1e308"}, 2, "--seconds: \"1e308\" is not in (0, 1e+07]"},
        {{"--headless", "--frame-dt", "0"}, 2, "--frame-dt: \"0\" is not in [0.0001, 1]"},
        {{"--headless", "--saved", "musicVolume=nan"}, 2, "kitten: --saved musicVolume=nan: musicVolume takes a float"},
    };
    for (const BadStart& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args[2]);
        const GameRun r = launch(c.args);
        EXPECT_EQ(r.code, c.code);
        const std::vector<std::string> errLines = lines(r.err);
        ASSERT_FALSE(errLines.empty());
        EXPECT_EQ(errLines[0], c.error) << r.err;
        EXPECT_EQ(logLines(r.err, "error").size(), c.error.rfind("error: ", 0) == 0 ? 1u : 0u) << r.err;
    }
}

TEST_F(BadInputTest, TheProgramReadsTheScenarioHeader) {
    GameRun r = play("# kitten: --scene test_room --saved coins=7\nwait 0.5\nexpect StaticValues.coins == 7\n"
                     "expect Sausage.active == true\n",
                     {});
    EXPECT_EQ(r.code, 0) << r.out;
    // The command line wins over the header.
    r = play("# kitten: --scene test_room --lang de\nwait 0.5\nexpect StaticValues.coins == 3\n", {"--saved", "coins=3"});
    EXPECT_EQ(r.code, 0) << r.out;
    r = play("# kitten: --scene test_room --colour blue\nwait 1\n", {});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(lines(r.err).at(0).rfind("kitten: " + (dir / "play.scn").string() + ":1: the \"# kitten:\" header: ", 0), 0u)
        << r.err;
    r = play("# kitten: --replay other.rec\nwait 1\n", {});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(lines(r.err).at(0), "kitten: " + (dir / "play.scn").string() + ":1: a scenario's header cannot give --replay");
}

// ---- the window -------------------------------------------------------------

// A failed write lost the output and exited 0.
TEST_F(BadInputTest, OutputThatCannotBeWrittenIsAnError) {
    NEEDS_DISPLAY();
    GameRun r = launch({"--seconds", "0.3", "--record", "/dev/full"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(lines(r.err).back(), "kitten: /dev/full: cannot write the recording (No space left on device)") << r.err;
    r = launch({"--screenshot", "/dev/full"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(logLines(r.err, "error"),
              std::vector<std::string>{"error: Screenshot /dev/full: cannot write the PNG file (No space left on device)"});
}

// 100000 x 100000 opened a 16384 x 16384 window (3.3 GB, off screen) and
// remembered it for the next start.
TEST_F(BadInputTest, AWindowLargerThanTheScreenIsFittedAndASizeForOneRunIsNotRemembered) {
    NEEDS_DISPLAY();
    const GameRun r = launch({"--seconds", "0.3", "--set", "window.width=100000", "--set", "window.height=100000"});
    EXPECT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> info = logLines(r.err, "info");
    ASSERT_FALSE(info.empty());
    EXPECT_EQ(info[0].rfind("info: Window: 16384x16384 does not fit the display's ", 0), 0u) << info[0];
    EXPECT_FALSE(fs::exists(dir / "config/kitten/settings.json"));
}

// Only a size the player chose by resizing is remembered, not the one --set
// gave for the run; a settings.json that is a link stays one, and its
// target takes the size.
TEST_F(BadInputTest, ASizeThePlayerChoseIsRememberedThroughALink) {
    NEEDS_DISPLAY();
    const fs::path target = dir / "dotfiles/kitten.json";
    writeText(target, R"({"window": {"frameCap": 30}})");
    fs::create_directories(dir / "config/kitten");
    fs::create_symlink(target, dir / "config/kitten/settings.json");
    const GameRun r = launchAndResize({"--set", "window.width=700"}, 900, 500);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(dir / "config/kitten/settings.json"));
    EXPECT_EQ(json::parse(readText(target)), json::parse(R"({"window": {"frameCap": 30, "width": 900, "height": 500}})"));
}

// A settings file refused at the start (too deep, too large) was parsed
// again at the close with no depth limit (a stack overflow) or rewritten
// hundreds of times larger.
TEST_F(BadInputTest, ASettingsFileRefusedAtTheStartIsNeitherReadNorWrittenAtTheClose) {
    NEEDS_DISPLAY();
    const fs::path file = dir / "config/kitten/settings.json";
    for (const std::string& text : {"{\"window\": {\"width\": 900}, \"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
                                    "{\"window\": {\"width\": 900}, \"x\": \"" + std::string(5 << 20, 'x') + "\"}"}) {
        writeText(file, text);
        const GameRun r = launchAndResize({}, 900, 500);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(logLines(r.err, "error").size(), 1u) << r.err;
        EXPECT_EQ(logLines(r.err, "warning"),
                  std::vector<std::string>{"warning: Settings " + file.string() +
                                           ": was refused at the start, so the window size is not remembered in it"});
        EXPECT_TRUE(readText(file) == text);
    }
}

// ---- settings --------------------------------------------------------------

// Renaming the layers in the player's file made every level fail with
// unknown layer "Default": the engine's tables come from the shipped file.
TEST_F(BadInputTest, ThePlayersFileCannotRenameTheLayers) {
    writeText(dir / "config/kitten/settings.json",
              R"({"layers": {"names": ["Mine"]}, "window": {"width": 1000}})");
    const GameRun r = play("wait 1\n", {"--scene", "home1"});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(logLines(r.err, "error").empty()) << r.err;
    EXPECT_EQ(logLines(r.err, "warning"),
              std::vector<std::string>{"warning: Settings " + (dir / "config/kitten/settings.json").string() +
                                       ": \"layers.names\" is not one of the player's settings (the window, audio, "
                                       "quality, language and keys) and is ignored; the game's own settings file sets it"});
}

// The rewarded advert of the check scene, with a 1 s countdown from the
// same layer of settings as the fault (from the command line when the fault
// is in the player's file, which may not set it): earned after 2.5 s only
// when the rest of that layer was kept.
const char* kRewardIn1s = "wait 1\n"
                          "click Canvas/X3\n"
                          "frames 2\n"
                          "expect AdvertCard.active == true\n"
                          "wait 2.5\n"
                          "expect AdvertCard/Panel/Countdown.Text.text == \"Reward earned: close the advert\"\n";

enum class Layer { Shipped, Player, CommandLine };

struct BadSetting {
    const char* what;
    Layer layer;
    const char* key;    // section.name
    json value;         // of the wrong type
    const char* error;  // after "error: Settings WHERE: "
};

std::ostream& operator<<(std::ostream& os, const BadSetting& c) { return os << c.what; }

class BadSettingTest : public BadInputTest, public ::testing::WithParamInterface<BadSetting> {};

TEST_P(BadSettingTest, IsReportedAndTheRestOfItsFileHolds) {
    const BadSetting& c = GetParam();
    const std::string key = c.key;
    const std::string section = key.substr(0, key.find('.')), name = key.substr(key.find('.') + 1);
    std::vector<std::string> args;
    std::string where;
    if (c.layer == Layer::Shipped) {
        const fs::path assets = copyAssets();
        json settings = json::parse(readText(assets / "settings.json"));
        settings[section][name] = c.value;
        settings["ads"]["countdown"] = 1.0;
        writeText(assets / "settings.json", settings.dump(2));
        args = {"--assets", assets.string()};
        where = (assets / "settings.json").string();
    } else if (c.layer == Layer::Player) {
        // The player's file sets only the player's settings; the countdown comes from this run's command line.
        json settings = {{"window", {{"frameCap", 30}}}};
        settings[section][name] = c.value;
        writeText(dir / "config/kitten/settings.json", settings.dump());
        args = {"--set", "ads.countdown=1"};
        where = (dir / "config/kitten/settings.json").string();
    } else {
        const std::string text = c.value.is_string() ? c.value.get<std::string>() : c.value.dump();
        args = {"--set", key + "=" + text, "--set", "ads.countdown=1"};
        where = "the command line";
    }
    args.insert(args.end(), {"--scene", "ads_check", "--lang", "en"});
    const GameRun r = play(kRewardIn1s, args);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(logLines(r.err, "error"), std::vector<std::string>{"error: Settings " + where + ": " + c.error});
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadSettingTest,
    ::testing::Values(
        BadSetting{"shipped number as text", Layer::Shipped, "ads.latency", "slow",
                   "\"ads.latency\" expects a number, got \"slow\"; keeping its earlier value"},
        BadSetting{"shipped text as number", Layer::Shipped, "ads.rewardType", 7,
                   "\"ads.rewardType\" expects a text, got 7; keeping its earlier value"},
        BadSetting{"shipped switch as list", Layer::Shipped, "window.fullscreen", json::array({1}),
                   "\"window.fullscreen\" expects true or false, got [1]; keeping its earlier value"},
        BadSetting{"player number as list", Layer::Player, "window.height", json::array({1}),
                   "\"window.height\" expects an integer, got [1]; keeping its earlier value"},
        BadSetting{"player switch as text", Layer::Player, "window.fullscreen", "yes",
                   "\"window.fullscreen\" expects true or false, got \"yes\"; keeping its earlier value"},
        BadSetting{"player integer as fraction", Layer::Player, "window.width", 800.5,
                   "\"window.width\" expects an integer, got 800.5; keeping its earlier value"},
        BadSetting{"command line number as word", Layer::CommandLine, "ads.latency", "soon",
                   "\"ads.latency\" expects a number, got \"soon\"; keeping its earlier value"},
        BadSetting{"command line integer with a unit", Layer::CommandLine, "window.height", "720px",
                   "\"window.height\" expects an integer, got \"720px\"; keeping its earlier value"}),
    [](const ::testing::TestParamInfo<BadSetting>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum((unsigned char)ch)) ch = '_';
        return name;
    });

}  // namespace
