// Settings: layers in override order, unknown keys, wrong kinds, bad files.

#include "DataTest.h"

#include "engine/data/Settings.h"
#include "engine/data/FieldJson.h"

#include <cstdlib>
#include <optional>

using namespace engine;

namespace {

// Feeds settings from files, text, code and the command line into one Settings object, and checks
// the values that win and the messages logged. No engine or catalogue is needed: the fixture has
// only a scratch folder and a log that writes into a capture sink. Faults inside a file are met
// value by value, while a file that cannot be read as a JSON object is refused whole; either way
// the earlier values stay. The last tests check settingsTextWith, a free function that merges
// values into a file's text for writing it back.
class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() {
        // Removes the sinks a new log may start with, so that the capture sink is the only one to
        // receive messages.
        log.clearSinks();
        log.addSink(logs);
    }
    // Puts the level in front of each text, in the order logged, so one comparison checks
    // severity, wording, order and number of messages.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (auto& e : logs->entries()) out.push_back(std::string(logLevelName(e.level)) + ": " + e.message);
        return out;
    }

    test::ScratchFolder folder;
    Log log;
    std::shared_ptr<CaptureSink> logs = std::make_shared<CaptureSink>();
    // Takes the log declared above it. Members are built in the order of declaration, so this one
    // has to stay below the log.
    Settings settings{log};
};

TEST_F(SettingsTest, LaterLayersOverrideEarlierOnes) {
    folder.write("assets/settings.json",
                 R"({"window": {"width": 1280, "height": 720, "fullscreen": false}, "privacy": {"policyUrl": "https://a"}})");
    // Gives only two of the window's three values. Layers are merged key by key, so "height" must
    // survive from the first file though both files have a "window" object.
    folder.write("config/settings.json", R"({"window": {"width": 800, "fullscreen": true}})");
    ASSERT_TRUE(settings.loadFile(folder.path() / "assets/settings.json"));
    ASSERT_TRUE(settings.loadFile(folder.path() / "config/settings.json", true));
    ASSERT_TRUE(settings.assign("window.width=640"));
    ASSERT_TRUE(settings.assign("privacy.policyUrl=https://b/privacy"));
    // The width passes through 1280 and 800 to 640; the last layer to set a key wins.
    EXPECT_EQ(settings.getInt("window.width", 0), 640);
    EXPECT_EQ(settings.getInt("window.height", 0), 720);
    EXPECT_TRUE(settings.getBool("window.fullscreen", false));
    EXPECT_EQ(settings.getString("privacy.policyUrl", ""), "https://b/privacy");
    EXPECT_EQ(settings.getInt("window.frameCap", -1), -1);  // set nowhere: the caller's default
    EXPECT_TRUE(logs->entries().empty());
}

TEST_F(SettingsTest, AMissingPlayerFileIsNoFaultButAMissingShippedFileIs) {
    EXPECT_TRUE(settings.loadFile(folder.path() / "none.json", true));
    EXPECT_TRUE(logs->entries().empty());
    // The same path as above; only the flag that makes the file optional differs, and with it both
    // the result and the log.
    EXPECT_FALSE(settings.loadFile(folder.path() / "none.json"));
    EXPECT_EQ(messages(), std::vector<std::string>{"error: Settings " + (folder.path() / "none.json").string() +
                                                   ": the file does not exist; using the values from before it"});
}

// A settings text with the complete messages expected, and the width that must be left after
// loading it.
struct SettingsFault {
    const char* what;
    const char* text;
    std::vector<std::string> messages;
    int width;  // window.width afterwards; 1280 before
};

// Lets GoogleTest show the label of a failing case instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const SettingsFault& c) { return os << c.what; }

class SettingsFaultTest : public SettingsTest, public ::testing::WithParamInterface<SettingsFault> {};

TEST_P(SettingsFaultTest, IsReportedAndTheEarlierValuesStay) {
    settings.set("window.width", 1280, "code");
    // Checked again after every case, so none of the faulty texts may disturb it, not even the one
    // that gives this key a number.
    settings.set("analytics.apiKey", "secret-key", "code");
    // The result is not checked because the cases are judged by their messages and the values left
    // behind.
    settings.loadText(GetParam().text, "user.json");
    EXPECT_EQ(messages(), GetParam().messages);
    EXPECT_EQ(settings.getInt("window.width", 0), GetParam().width);
    EXPECT_EQ(settings.getString("analytics.apiKey", ""), "secret-key");
}

// An unknown key does not stop its neighbours: the width beside "widht" still becomes 900.
// 5000000000 is above 2147483647, the largest 32-bit integer, and is refused rather than cut. The
// value given for the API key must not appear in the log, so the message says "a hidden value". In
// the bad JSON case the brace after the trailing comma is character 26.
INSTANTIATE_TEST_SUITE_P(
    Faults, SettingsFaultTest,
    ::testing::Values(
        SettingsFault{"unknown key", R"({"window": {"widht": 5, "width": 900}})",
                      {"warning: Settings user.json: unknown setting \"window.widht\" is ignored (closest: \"window.width\", \"window.height\")"}, 900},
        SettingsFault{"unknown key near nothing", R"({"volume": 1})",
                      {"warning: Settings user.json: unknown setting \"volume\" is ignored"}, 1280},
        SettingsFault{"wrong kind", R"({"window": {"width": "wide", "height": 600}})",
                      {"error: Settings user.json: \"window.width\" expects an integer, got \"wide\"; keeping its earlier value"}, 1280},
        SettingsFault{"integer too big", R"({"window": {"width": 5000000000}})",
                      {"error: Settings user.json: \"window.width\" expects an integer, got 5000000000; keeping its earlier value"}, 1280},
        SettingsFault{"secret of the wrong kind", R"({"analytics": {"apiKey": 12345}})",
                      {"error: Settings user.json: \"analytics.apiKey\" expects a text, got a hidden value; keeping its earlier value"},
                      1280},
        SettingsFault{"bad JSON", "{\"window\": {\"width\": 900,}}",
                      {"error: Settings user.json: bad JSON at line 1, column 26: syntax error while parsing object key - "
                       "unexpected '}'; expected string literal; using the values from before it"},
                      1280},
        SettingsFault{"not an object", "[1, 2]",
                      {"error: Settings user.json: expected a JSON object of settings; using the values from before it"}, 1280}));

TEST_F(SettingsTest, CommandLineValuesAreJsonOrElseText) {
    EXPECT_TRUE(settings.assign("window.fullscreen=true"));
    // This value is not valid JSON and is therefore taken as plain text, which spares the user
    // from quoting it. The "true" above does parse, and so becomes a boolean.
    EXPECT_TRUE(settings.assign("ads.bannerUnit=ca-app-pub-1/2"));
    EXPECT_TRUE(settings.getBool("window.fullscreen", false));
    EXPECT_EQ(settings.getString("ads.bannerUnit", ""), "ca-app-pub-1/2");
    EXPECT_FALSE(settings.assign("window.width"));
    // Falls back to the text "wide", which is then refused because the setting wants an integer.
    EXPECT_FALSE(settings.assign("window.width=wide"));
    EXPECT_FALSE(settings.assign("ads.bannerUnit=\xff\xfe"));  // found by fuzzing: bad UTF-8 must not throw
    // The refused bytes must leave the value assigned earlier in place.
    EXPECT_EQ(settings.getString("ads.bannerUnit", ""), "ca-app-pub-1/2");
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "error: Settings the command line: \"window.width\" should read key=value",
                              "error: Settings the command line: \"window.width\" expects an integer, got \"wide\"; keeping its earlier value",
                              "error: Settings the command line: the value of \"ads.bannerUnit\" is not valid UTF-8 text"}));
}

TEST_F(SettingsTest, TheShippedFileHasNoFaultsAndNamesTheGamesSettings) {
    // The variable names the source folder; without it the test expects to run from there, as the
    // path then starts at the working folder.
    const char* root = std::getenv("KITTEN_SOURCE_DIR");
    const std::filesystem::path file = std::filesystem::path(root ? root : ".") / "assets/settings.json";
    // Keys that other modules declare are unknown here and only warned about.
    ASSERT_TRUE(settings.loadFile(file));
    // Only errors are counted, since unknown keys are logged as warnings.
    EXPECT_EQ(logs->count(LogLevel::Error), 0u);
    // The values may change freely as long as each one is a text that is not empty.
    for (const char* key : {"ads.bannerUnit", "ads.interstitialUnit", "ads.rewardedUnit", "ads.appOpenUnit",
                            "analytics.apiKey", "privacy.policyUrl"})
        EXPECT_FALSE(settings.getString(key, "").empty()) << key;
    // The defaults passed here and below differ from the expected values, so a key missing from
    // the file fails the test instead of passing by its default.
    EXPECT_EQ(settings.getInt("window.width", 0), 1280);
    EXPECT_EQ(settings.getInt("window.height", 0), 720);
    EXPECT_FALSE(settings.getBool("window.fullscreen", true));
    // One entry for each layer number from 0 to 31.
    EXPECT_EQ(settings.get("layers.names").size(), 32u);
}

TEST_F(SettingsTest, LayerNamesComeFromTheSettings) {
    // The place in the list is the layer's number, so "Player" becomes layer 8 and an empty text
    // leaves layer 1 without a name. The number 7 at index 9 gets past set() and is reported only
    // when the names are applied.
    settings.set("layers.names", Json::array({"Default", "", "Ignore Raycast", "", "Water", "UI", "", "", "Player", 7}), "code");
    settings.applyLayerNames();
    EXPECT_EQ(Layers::find("Player"), 8);
    EXPECT_EQ(Layers::name(1), "");
    EXPECT_EQ(messages(), std::vector<std::string>{"error: Settings: \"layers.names\"[9] expects a text"});
    // Layer names are shared by the whole process, so the defaults are put back for the tests that
    // follow.
    Layers::resetNames();
}

TEST_F(SettingsTest, GettersOfAnotherKindGiveTheDefault) {
    settings.set("window.width", 800, "code");
    EXPECT_EQ(settings.getString("window.width", "d"), "d");
    // Numbers are not turned into booleans: 800 does not count as true.
    EXPECT_FALSE(settings.getBool("window.width", false));
    EXPECT_EQ(settings.getFloat("window.width", 0), 800.0f);  // an integer is a number
    // A key that nothing has set gives a null value and no error.
    EXPECT_TRUE(settings.get("window.height").is_null());
}

// The player's own file sets the player's settings only: renaming the
// layers there made every level fail on an unknown layer "Default".
TEST_F(SettingsTest, ThePlayersFileSetsOnlyThePlayersSettings) {
    // These stand for the game's own values, which the player's file then tries to replace.
    settings.set("ads.latency", 5.0, "code");
    settings.set("layers.names", Json::array({"Default"}), "code");
    const std::string file = "user.json";
    // Settings the player may not change are skipped with a warning, and the load still counts as
    // a success.
    EXPECT_TRUE(settings.loadText(
        R"({"window": {"width": 900}, "layers": {"names": ["Mine"]}, "ads": {"latency": 1.0}, "analytics": {"apiKey": "x"}})",
        file, SettingsLayer::Player));
    EXPECT_EQ(settings.getInt("window.width", 0), 900);
    EXPECT_EQ(settings.get("layers.names"), Json::array({"Default"}));
    EXPECT_EQ(settings.getFloat("ads.latency", 0), 5.0f);
    // The key was never set before, so the default shows that the player's value was not stored.
    EXPECT_EQ(settings.getString("analytics.apiKey", "none"), "none");
    // Starts with the quote that closes the key's name, because the expected messages below end
    // right after the key.
    const std::string tail = "\" is not one of the player's settings (the window, audio, quality, language and keys) and is "
                             "ignored; the game's own settings file sets it";
    // The messages follow the alphabetical order of the keys, not the order in the text, where
    // "layers" comes before "ads".
    EXPECT_EQ(messages(), (std::vector<std::string>{"warning: Settings user.json: \"ads.latency" + tail,
                                                    "warning: Settings user.json: \"analytics.apiKey" + tail,
                                                    "warning: Settings user.json: \"layers.names" + tail}));
    // One run's command line may set the game's settings, but not the engine's tables.
    logs->clear();
    EXPECT_TRUE(settings.assign("ads.latency=1"));
    // Returns true although the value is dropped: an ignored key is a warning, whereas a malformed
    // one makes assign return false.
    EXPECT_TRUE(settings.assign("layers.names=[\"Mine\"]"));
    EXPECT_EQ(settings.getFloat("ads.latency", 0), 1.0f);
    EXPECT_EQ(settings.get("layers.names"), Json::array({"Default"}));
    EXPECT_EQ(messages(), std::vector<std::string>{"warning: Settings the command line: \"layers.names\" is ignored; only "
                                                   "the game's own settings file sets it"});
}

// A file refused whole is remembered as refused, so nothing writes into it
// at the close; one with faulty values was read and is not.
TEST_F(SettingsTest, FilesRefusedWholeAreRemembered) {
    // The first two are well-formed JSON and are refused for their depth and size alone: 100001
    // levels, and a padding that by itself fills the size limit. "faulty.json" has a value of the
    // wrong kind but was read as a whole, so it does not count as refused.
    const struct {
        const char* name;
        std::string text;
        bool refused;
    } cases[] = {
        {"deep.json", "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}", true},
        {"big.json", "{\"window\": {\"width\": 800}, \"pad\": \"" + std::string(kMaxSettingsFileBytes, 'x') + "\"}", true},
        {"broken.json", "{\"window\": ", true},
        {"list.json", "[1]", true},
        {"faulty.json", R"({"window": {"width": "wide"}})", false},
        {"fine.json", R"({"window": {"width": 800}})", false},
    };
    for (const auto& c : cases) {
        folder.write(c.name, c.text);
        settings.loadFile(folder.path() / c.name, true, SettingsLayer::Player);
        // Asked by path and after each load, so refusals remembered for earlier files must not
        // spill over to the next one.
        EXPECT_EQ(settings.refused(folder.path() / c.name), c.refused) << c.name;
    }
    EXPECT_FALSE(settings.refused(folder.path() / "missing.json"));
    EXPECT_TRUE(settings.loadFile(folder.path() / "missing.json", true, SettingsLayer::Player));
    // A missing optional file stays unrefused even after an attempt to load it, so a first
    // settings file may still be written there.
    EXPECT_FALSE(settings.refused(folder.path() / "missing.json"));
}

TEST(SettingsTextTest, WritesTheValuesAndKeepsTheRest) {
    // Width is given first, yet the expected texts have "fullscreen" first, because the written
    // keys are sorted.
    const std::vector<std::pair<std::string, Json>> window = {{"window.width", 800}, {"window.fullscreen", true}};
    // An empty text stands for a file that does not exist yet and yields a new object. In the
    // second case "window" is the number 3, which is replaced by an object so the values have
    // somewhere to go, while "privacy" is carried over. No written text means the old one was
    // refused, and "why" then gives the reason.
    const struct {
        const char* what;
        std::string text;
        std::optional<std::string> written;
        std::string why;
    } cases[] = {
        {"no file", "", "{\n  \"window\": {\n    \"fullscreen\": true,\n    \"width\": 800\n  }\n}\n", ""},
        {"other keys kept", R"({"privacy": {"policyUrl": "p"}, "window": 3})",
         "{\n  \"privacy\": {\n    \"policyUrl\": \"p\"\n  },\n  \"window\": {\n    \"fullscreen\": true,\n    \"width\": 800\n  }\n}\n",
         ""},
        {"not an object", "[1, 2]", std::nullopt, "not a JSON object"},
        {"not JSON", "{\"window\": ", std::nullopt, "not a JSON object"},
        {"nested too deep", "{\"a\": " + std::string(20000, '[') + std::string(20000, ']') + "}", std::nullopt,
         "nested deeper than 64 levels"},
    };
    for (const auto& c : cases) {
        // Fresh for every case, so a reason left by a refused text cannot show up in the next one.
        std::string why;
        EXPECT_EQ(settingsTextWith(c.text, window, why), c.written) << c.what;
        EXPECT_EQ(why, c.why) << c.what;
    }
}

// Indenting a wide file nested 63 deep would multiply its size by the
// depth: it stays compact, and never grows past what the game reads back.
TEST(SettingsTextTest, AWideDeepFileStaysCompact) {
    std::string inner;
    // The comma goes before every number but the first, which gives 200000 digits and 199999
    // commas.
    for (int i = 0; i < 200000; ++i) inner += i ? ",1" : "1";
    // The object and 62 arrays make 63 levels, just inside the limit of 64. Indented by two blanks
    // a level, each number would stand on its own line behind 126 blanks, turning about 400 KB
    // into some 25 MB.
    const std::string text = "{\"a\": " + std::string(62, '[') + inner + std::string(62, ']') + "}";
    std::string why;
    const std::optional<std::string> out = settingsTextWith(text, {{"window.width", 800}}, why);
    ASSERT_TRUE(out) << why;
    // The added ,"window":{"width":800} takes 23 characters, so a margin of 64 leaves room for it
    // but not for any indenting of the list.
    EXPECT_LT(out->size(), text.size() + 64);
    EXPECT_EQ(Json::parse(*out)["window"]["width"], 800);
}

}  // namespace
