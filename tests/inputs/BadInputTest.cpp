// Bad input from outside the program, end to end: the real game on a copy
// of its assets with one file broken, a player's settings file and command
// line of the wrong types, and scenario files with faulty lines. Each gives
// one clear error and the rest of the game goes on as before.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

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
        std::string command = "XDG_CONFIG_HOME='" + (dir / "config").string() + "' '" + std::string(KITTEN_PROGRAM) +
                              "' --headless --seed 1 --data-dir '" + (dir / "data").string() + "' --scenario '" +
                              script.string() + "'";
        for (const std::string& a : args) command += " '" + a + "'";
        command += " >'" + (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() + "'";
        const int status = std::system(command.c_str());
        GameRun r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readText(dir / "out.txt");
        r.err = readText(dir / "err.txt");
        return r;
    }

    fs::path dir;
};

// ---- scenario files --------------------------------------------------------

struct BadScript {
    const char* text;
    const char* error;  // the start of the one error line, after the file name
};

TEST_F(BadInputTest, AScenarioWithABadLineRunsNothingAndExitsTwo) {
    const BadScript cases[] = {
        {"echo before\nwait 1\nfly away\n", ":3: unknown command \"fly\""},
        {"echo before\nwait soon\n", ":2: \"soon\" is not a number (expected \"wait SECONDS\")"},
        {"echo before\nset StaticValues.buying [1, 2\n", ":2: \"[1, 2\" is not a valid value"},
        {"echo before\n\necho caf\xe9\n", ":3: the line is not UTF-8 text"},
        {"echo before\nuntil StaticValues.coins == 1 within inf\n", ":2: \"inf\" is not a number"},
        {"echo before\nexpect StaticValues.coins == 1 2\n", ":2: unexpected words after the value"},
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
                       "expect StaticValues.level == 2\n"
                       "expect StaticValues.coins == 120\n"
                       // The menu still answers: the same press tries, and fails, again.
                       "click Canvas/LevelSelect/Levels/Level1\n"
                       "wait 3\n"
                       "expect Canvas/LevelSelect.activeInHierarchy == true\n",
                       {"--assets", assets.string(), "--lang", "en", "--saved", "level=2", "--saved", "coins=120"});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(lines(r.out).size(), 1u) << r.out;  // the state hash
    const std::string error = std::string("error: [InitMenu] Scene \"home1\" did not load: ") + kBrokenHome1;
    EXPECT_EQ(logLines(r.err, "error"), (std::vector<std::string>{error, error}));
}

TEST_F(BadInputTest, StartingInABrokenSceneNamesItsFileObjectAndField) {
    const fs::path assets = copyAssets();
    breakScene(assets / "scenes/home1.json");
    const GameRun r = play("wait 1\n", {"--assets", assets.string(), "--scene", "home1"});
    EXPECT_EQ(r.code, 0) << r.out;
    const std::vector<std::string> errors = logLines(r.err, "error");
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], std::string("error: Scene \"home1\" cannot be loaded: ") + kBrokenHome1);
}

// ---- settings --------------------------------------------------------------

// The rewarded advert of the check scene, with a 1 s countdown from the
// same layer of settings as the fault: earned after 2.5 s only when the
// rest of that layer was kept.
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
        json settings = {{"ads", {{"countdown", 1.0}}}};
        settings[section][name] = c.value;
        writeText(dir / "config/kitten/settings.json", settings.dump());
        where = (dir / "config/kitten/settings.json").string();
    } else {
        const std::string text = c.value.is_string() ? c.value.get<std::string>() : c.value.dump();
        args = {"--set", key + "=" + text, "--set", "ads.countdown=1"};
        where = "the command line";
    }
    args.insert(args.end(), {"--scene", "ads_check"});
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
        BadSetting{"player number as list", Layer::Player, "ads.fillRate", json::array({1}),
                   "\"ads.fillRate\" expects a number, got [1]; keeping its earlier value"},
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
