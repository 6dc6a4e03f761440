// The window's size, full screen and frame cap from the settings, and
// remembering them in the player's settings file without losing its other
// contents.

#include "engine/core/Log.h"
#include "engine/data/Settings.h"
#include "engine/platform/WindowSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class WindowSettingsTest : public ::testing::Test {
protected:
    WindowSettingsTest() {
        log.clearSinks();
        log.addSink(logs);
        dir = fs::temp_directory_path() / ("kitten-window-settings-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~WindowSettingsTest() override { fs::remove_all(dir); }
    std::string read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

    Log log;
    std::shared_ptr<CaptureSink> logs = std::make_shared<CaptureSink>();
    fs::path dir;
};

TEST_F(WindowSettingsTest, ReadsTheSettingsWithDefaultsAndLimits) {
    struct Case {
        const char* json;
        int width, height;
        bool fullscreen;
        int frameCap;
    };
    const Case cases[] = {
        {"{}", 1280, 720, false, 60},
        {R"({"window": {"width": 1920, "height": 1080, "fullscreen": true, "frameCap": -1}})", 1920, 1080, true, -1},
        {R"({"window": {"width": 10, "height": 99999}})", 320, 16384, false, 60},
    };
    for (const Case& c : cases) {
        Settings s(log);
        ASSERT_TRUE(s.loadText(c.json, "settings.json"));
        const WindowSettings w = WindowSettings::read(s);
        EXPECT_EQ(w.width, c.width) << c.json;
        EXPECT_EQ(w.height, c.height) << c.json;
        EXPECT_EQ(w.fullscreen, c.fullscreen) << c.json;
        EXPECT_EQ(w.frameCap, c.frameCap) << c.json;
    }
}

TEST_F(WindowSettingsTest, RemembersTheWindowAndKeepsTheRestOfTheFile) {
    const fs::path file = dir / "kitten" / "settings.json";
    WindowSettings w;
    w.width = 1600;
    w.height = 900;
    w.fullscreen = true;
    ASSERT_TRUE(w.remember(file, log)) << "the folder is made when missing";

    write(file, R"({"privacy": {"policyUrl": "https://example.org/p"}, "window": {"frameCap": 30, "width": 1}})");
    w.fullscreen = false;
    ASSERT_TRUE(w.remember(file, log));
    const auto doc = nlohmann::json::parse(read(file));
    EXPECT_EQ(doc["privacy"]["policyUrl"], "https://example.org/p");
    EXPECT_EQ(doc["window"]["frameCap"], 30);
    EXPECT_EQ(doc["window"]["width"], 1600);
    EXPECT_EQ(doc["window"]["height"], 900);
    EXPECT_EQ(doc["window"]["fullscreen"], false);

    // Read back, it opens the window as it was left.
    Settings s(log);
    ASSERT_TRUE(s.loadFile(file));
    EXPECT_EQ(WindowSettings::read(s).width, 1600);
    EXPECT_EQ(logs->count(LogLevel::Warning), 0u);
}

TEST_F(WindowSettingsTest, AFileThatIsNotAnObjectIsLeftAlone) {
    for (const char* text : {"{\"window\": ", "[1, 2]"}) {
        const fs::path file = dir / "settings.json";
        write(file, text);
        logs->clear();
        EXPECT_FALSE(WindowSettings{}.remember(file, log));
        EXPECT_EQ(read(file), text);
        EXPECT_TRUE(logs->contains(LogLevel::Warning,
                                   file.string() + ": not a JSON object, so the window size is not remembered in it"));
        EXPECT_FALSE(fs::exists(dir / "settings.json.new"));
    }
}

}  // namespace
