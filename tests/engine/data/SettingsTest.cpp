// Settings: layers in override order, unknown keys, wrong kinds, bad files.

#include "DataTest.h"

#include "engine/data/Settings.h"
#include "engine/data/FieldJson.h"

#include <cstdlib>

using namespace engine;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() {
        log.clearSinks();
        log.addSink(logs);
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (auto& e : logs->entries()) out.push_back(std::string(logLevelName(e.level)) + ": " + e.message);
        return out;
    }

    test::ScratchFolder folder;
    Log log;
    std::shared_ptr<CaptureSink> logs = std::make_shared<CaptureSink>();
    Settings settings{log};
};

TEST_F(SettingsTest, LaterLayersOverrideEarlierOnes) {
    folder.write("assets/settings.json",
                 R"({"window": {"width": 1280, "height": 720, "fullscreen": false}, "privacy": {"policyUrl": "https://a"}})");
    folder.write("config/settings.json", R"({"window": {"width": 800, "fullscreen": true}})");
    ASSERT_TRUE(settings.loadFile(folder.path() / "assets/settings.json"));
    ASSERT_TRUE(settings.loadFile(folder.path() / "config/settings.json", true));
    ASSERT_TRUE(settings.assign("window.width=640"));
    ASSERT_TRUE(settings.assign("privacy.policyUrl=https://b/privacy"));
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
    EXPECT_FALSE(settings.loadFile(folder.path() / "none.json"));
    EXPECT_EQ(messages(), std::vector<std::string>{"error: Settings " + (folder.path() / "none.json").string() +
                                                   ": the file does not exist; using the values from before it"});
}

struct SettingsFault {
    const char* what;
    const char* text;
    std::vector<std::string> messages;
    int width;  // window.width afterwards; 1280 before
};

std::ostream& operator<<(std::ostream& os, const SettingsFault& c) { return os << c.what; }

class SettingsFaultTest : public SettingsTest, public ::testing::WithParamInterface<SettingsFault> {};

TEST_P(SettingsFaultTest, IsReportedAndTheEarlierValuesStay) {
    settings.set("window.width", 1280, "code");
    settings.set("analytics.apiKey", "secret-key", "code");
    settings.loadText(GetParam().text, "user.json");
    EXPECT_EQ(messages(), GetParam().messages);
    EXPECT_EQ(settings.getInt("window.width", 0), GetParam().width);
    EXPECT_EQ(settings.getString("analytics.apiKey", ""), "secret-key");
}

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
    EXPECT_TRUE(settings.assign("ads.bannerUnit=ca-app-pub-1/2"));
    EXPECT_TRUE(settings.getBool("window.fullscreen", false));
    EXPECT_EQ(settings.getString("ads.bannerUnit", ""), "ca-app-pub-1/2");
    EXPECT_FALSE(settings.assign("window.width"));
    EXPECT_FALSE(settings.assign("window.width=wide"));
    EXPECT_FALSE(settings.assign("ads.bannerUnit=\xff\xfe"));  // found by fuzzing: bad UTF-8 must not throw
    EXPECT_EQ(settings.getString("ads.bannerUnit", ""), "ca-app-pub-1/2");
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "error: Settings the command line: \"window.width\" should read key=value",
                              "error: Settings the command line: \"window.width\" expects an integer, got \"wide\"; keeping its earlier value",
                              "error: Settings the command line: the value of \"ads.bannerUnit\" is not valid UTF-8 text"}));
}

TEST_F(SettingsTest, TheShippedFileHasNoFaultsAndNamesTheGamesSettings) {
    const char* root = std::getenv("KITTEN_SOURCE_DIR");
    const std::filesystem::path file = std::filesystem::path(root ? root : ".") / "assets/settings.json";
    // Keys that other modules declare are unknown here and only warned about.
    ASSERT_TRUE(settings.loadFile(file));
    EXPECT_EQ(logs->count(LogLevel::Error), 0u);
    for (const char* key : {"ads.bannerUnit", "ads.interstitialUnit", "ads.rewardedUnit", "ads.appOpenUnit",
                            "analytics.apiKey", "privacy.policyUrl"})
        EXPECT_FALSE(settings.getString(key, "").empty()) << key;
    EXPECT_EQ(settings.getInt("window.width", 0), 1280);
    EXPECT_EQ(settings.getInt("window.height", 0), 720);
    EXPECT_FALSE(settings.getBool("window.fullscreen", true));
    EXPECT_EQ(settings.get("layers.names").size(), 32u);
}

TEST_F(SettingsTest, LayerNamesComeFromTheSettings) {
    settings.set("layers.names", Json::array({"Default", "", "Ignore Raycast", "", "Water", "UI", "", "", "Player", 7}), "code");
    settings.applyLayerNames();
    EXPECT_EQ(Layers::find("Player"), 8);
    EXPECT_EQ(Layers::name(1), "");
    EXPECT_EQ(messages(), std::vector<std::string>{"error: Settings: \"layers.names\"[9] expects a text"});
    Layers::resetNames();
}

TEST_F(SettingsTest, GettersOfAnotherKindGiveTheDefault) {
    settings.set("window.width", 800, "code");
    EXPECT_EQ(settings.getString("window.width", "d"), "d");
    EXPECT_FALSE(settings.getBool("window.width", false));
    EXPECT_EQ(settings.getFloat("window.width", 0), 800.0f);  // an integer is a number
    EXPECT_TRUE(settings.get("window.height").is_null());
}

}  // namespace
