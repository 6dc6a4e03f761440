// The window's size, full screen and frame cap from the settings, and
// remembering them in the player's settings file without losing its other
// contents.

#include "engine/core/Log.h"
#include "engine/data/Settings.h"
#include "engine/platform/WindowSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Checks how window settings are read from JSON, fitted to a display and written back to the
// player's file. Each test works on real files in a temporary folder of its own, with log messages
// going to a capturing sink. The usual path is to write a starting file, call remember() and then
// parse or compare what is on disk. When remember() refuses a file, the tests expect false,
// unchanged contents and, as a rule, a warning that says why. The log sink and folder must be set
// up before a test body runs, which the constructor does.
class WindowSettingsTest : public ::testing::Test {
protected:
    // Clearing the sinks first leaves the capturing one as the only listener. The process id and
    // test name keep runs in parallel apart, and removing the folder before making it clears what
    // an earlier process with the same id may have left.
    WindowSettingsTest() {
        log.clearSinks();
        log.addSink(logs);
        dir = fs::temp_directory_path() / ("kitten-window-settings-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Removing the tree deletes symbolic links themselves and does not follow them.
    ~WindowSettingsTest() override { fs::remove_all(dir); }
    // A file that cannot be opened reads as an empty string, so comparing with the expected text
    // also fails when the file has gone.
    std::string read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Replaces the whole contents. The temporary stream closes at the end of the statement, so the
    // text is on file before the next call reads it. It makes no folders.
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
    // Values out of range are pulled to the nearest limit: width 10 becomes 320 and height 99999
    // becomes 16384. A frame cap of -1 passes through unchanged, and a missing key takes its
    // default.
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

    // Replaces the file just made with one holding an unrelated section, a frame cap and an old
    // width. The second remember() must replace width 1 with 1600, add height and fullscreen, and
    // keep the other values.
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
    // One text is cut off and does not parse; the other is valid JSON but an array. Both must get
    // the same refusal.
    for (const char* text : {"{\"window\": ", "[1, 2]"}) {
        const fs::path file = dir / "settings.json";
        write(file, text);
        // Without this, the warning from the first text could satisfy the check for the second.
        logs->clear();
        EXPECT_FALSE(WindowSettings{}.remember(file, log));
        EXPECT_EQ(read(file), text);
        EXPECT_TRUE(logs->contains(LogLevel::Warning,
                                   file.string() + ": not a JSON object, so the window size is not remembered in it"));
        EXPECT_FALSE(fs::exists(dir / "settings.json.new"));
    }
}

TEST_F(WindowSettingsTest, AWindowFitsTheDisplaysUsableArea) {
    const struct {
        glm::ivec2 wanted, usable, fitted;
    } cases[] = {
        {{1280, 720}, {1920, 1050}, {1280, 720}},
        {{100000, 100000}, {1280, 720}, {1280, 720}},   // was 16384 x 16384: 3.3 GB and off screen
        {{1600, 500}, {1280, 690}, {1280, 500}},
        {{10, 10}, {1280, 720}, {320, 240}},
        {{400, 300}, {300, 200}, {300, 200}},            // a display smaller than the least window
        {{1280, 720}, {0, 0}, {1280, 720}},              // the display's size unknown
    };
    // Each axis is treated separately: 1600 x 500 on 1280 x 690 loses width only. The least size
    // of 320 x 240 gives way to a smaller display, and a usable area of zero sets no upper limit.
    for (const auto& c : cases)
        EXPECT_EQ(WindowSettings::fitted(c.wanted, c.usable), c.fitted) << c.wanted.x << "x" << c.wanted.y;
}

TEST_F(WindowSettingsTest, OnlyTheChosenKeysAreWritten) {
    const fs::path file = dir / "settings.json";
    write(file, R"({"window": {"width": 800, "height": 600}})");
    WindowSettings w;
    w.width = 5000;
    w.fullscreen = true;
    // The first flag leaves out the size and the second lets fullscreen through, so width 5000
    // never reaches the file.
    ASSERT_TRUE(w.remember(file, log, {false, true}));
    const auto doc = nlohmann::json::parse(read(file));
    // Comparing the whole object also catches a key that should not have been added, such as
    // frameCap.
    EXPECT_EQ(doc["window"], nlohmann::json({{"width", 800}, {"height", 600}, {"fullscreen", true}}));
}

// A file nested 100,000 deep was parsed again at the close with no depth
// limit and dumped recursively: a stack overflow.
TEST_F(WindowSettingsTest, AFileNestedTooDeepIsLeftAloneWithoutRecursion) {
    const fs::path file = dir / "settings.json";
    // The brackets balance, so the text is well-formed JSON and depth alone is the reason to
    // refuse it.
    const std::string text = "{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    write(file, text);
    EXPECT_FALSE(WindowSettings{}.remember(file, log));
    EXPECT_EQ(read(file), text);
    EXPECT_TRUE(logs->contains(LogLevel::Warning, file.string() +
                                                      ": nested deeper than 64 levels, so the window size is not "
                                                      "remembered in it"));
}

// A link planted under the old fixed temporary name made the close
// overwrite the link's target and turned settings.json into the link.
TEST_F(WindowSettingsTest, APlantedLinkIsNeverFollowed) {
    const fs::path file = dir / "settings.json";
    const fs::path victim = dir / "victim.txt";
    write(victim, "precious");
    write(file, R"({"window": {"width": 800}})");
    // The link takes the name settings.json.new before the save. The save must still succeed,
    // leaving both the link and its target as they were.
    fs::create_symlink(victim, dir / "settings.json.new");
    WindowSettings w;
    w.width = 1000;
    ASSERT_TRUE(w.remember(file, log));
    EXPECT_EQ(read(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(nlohmann::json::parse(read(file))["window"]["width"], 1000);
    // Nothing of the temporary file is left beside it.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted before the exact comparison. The
    // planted link is expected to remain in the list.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"settings.json", "settings.json.new", "victim.txt"}));
}

// A settings.json that is a link (to a dotfiles folder, say) stays a link;
// its target takes the new values and keeps its permissions.
TEST_F(WindowSettingsTest, ALinkedSettingsFileIsWrittenThrough) {
    fs::create_directories(dir / "dotfiles");
    const fs::path target = dir / "dotfiles" / "kitten.json";
    const fs::path file = dir / "settings.json";
    write(target, R"({"window": {"frameCap": 30}})");
    // Owner-only access is narrower than a new file commonly gets, so the check below would notice
    // a target replaced without its permissions.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    // A relative link resolves from the folder that holds it, here dir, not from the working
    // directory.
    fs::create_symlink("dotfiles/kitten.json", file);
    WindowSettings w;
    w.width = 1024;
    ASSERT_TRUE(w.remember(file, log));
    ASSERT_TRUE(fs::is_symlink(file));
    const auto doc = nlohmann::json::parse(read(target));
    EXPECT_EQ(doc["window"]["width"], 1024);
    EXPECT_EQ(doc["window"]["frameCap"], 30);
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // A link to nothing is left as it is.
    fs::remove(target);
    // Drops earlier messages so that the warning must come from the dangling link. The target must
    // not be created again either.
    logs->clear();
    EXPECT_FALSE(w.remember(file, log));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(logs->contains(LogLevel::Warning, file.string() + ": a link to nothing, so the window size is not remembered"));
}

// Only a file read whole at the start is written at the close.
TEST_F(WindowSettingsTest, AFileRefusedAtTheStartIsNotWritten) {
    const fs::path file = dir / "settings.json";
    const std::string text = "{\"window\": {\"width\": 900}, \"x\": " + std::string(20000, '[') + std::string(20000, ']') + "}";
    write(file, text);
    Settings s(log);
    // The refusal is remembered in s under this path, and rememberAtClose() consults it, so the
    // load has to come first.
    s.loadFile(file, true, SettingsLayer::Player);
    ASSERT_TRUE(s.refused(file));
    // Both flags are on, so there is something to write and only the earlier refusal holds it
    // back.
    EXPECT_FALSE(WindowSettings::rememberAtClose(s, file, WindowSettings{}, {true, true}, log));
    EXPECT_EQ(read(file), text);  // was rewritten 800 MB large
    EXPECT_TRUE(logs->contains(LogLevel::Warning, "Settings " + file.string() +
                                                      ": was refused at the start, so the window size is not remembered in it"));
}

}  // namespace
