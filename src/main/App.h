#pragma once
// App: the game as one program — options, the data folder, the engine with
// every service, the saved store and the first scene. The headless run, the
// scenario runner, replays and the window all start the game through it, so
// they start it the same way.

#include "engine/scenario/ScenarioHost.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AnalyticsService;
class AssetCatalogue;
class DataFolderLock;
class PersistentStore;
class Settings;
class SceneManager;
class UiSystem;
}  // namespace engine

struct AppOptions {
    bool headless = false;
    double seconds = 0;               // run this long, then exit (0: headless 5 s, window: until closed, scenario: to its end)
    double frameDt = 1.0 / 60.0;      // fixed frame time of headless runs
    std::optional<uint64_t> seed;     // unset: from the clock
    std::string scenario;             // a scenario file to play headless
    std::string replay;               // a recording to replay headless
    std::string record;               // record the window's play here
    std::string screenshot;           // write the last window frame here as PNG
    std::string frameLog;             // the window writes one line per frame here (benchmarks read it)
    std::string scene;                // start in this scene (catalogue key) instead of the boot scene
    std::string lang;                 // device language ("en", "de"...); unset: from the system
    std::string dataDir;              // saved game folder; unset: KITTEN_DATA_DIR, then XDG
    std::string assetsDir;            // unset: KITTEN_ASSETS_DIR, then ../share/kitten (the build tree's program: the source tree's)
    std::optional<bool> touch;        // on-screen controls; unset: whether the device has touch
    std::vector<std::string> saved;   // "key=value": saved game values written to the store before the start
    std::vector<std::string> settings;  // "key=value": settings over the files (window.width=800)
    bool failFast = false;            // scenarios: stop at the first failed check
    double statsEvery = 0;            // scenarios: memory sample every this many game seconds, frame times at the end
    bool listTypes = false;           // print the registered types and exit
    std::string picture;              // draw this template (or "scene:Object/Path") into a PNG and exit
    int pictureSize = 256;            // ... a square of this many pixels
    std::string pictureOut;           // ... written here
    float pictureYaw = 35;            // ... seen this many degrees to the object's right of its front
    float picturePitch = 22;          // ... and this many degrees from above
    bool startEmpty = false;          // start with an empty scene (the picture tool fills it)
    bool markdown = false;            // ... as docs/components.md
};

class App : public engine::ScenarioHost {
public:
    explicit App(AppOptions options);
    ~App() override;

    // Makes the engine and its services, opens the store and asks for the
    // first scene. False when the game cannot start at all: error says why,
    // or is empty when the log already has (a scene or a catalogue that
    // does not load); startExitCode() is then the program's exit code.
    // With devicesLater it leaves out the two steps that talk to SDL (the
    // sound device and the touch-screen test), so that it can run on another
    // thread while the window opens; openDevices then takes them on the
    // window's thread, before the first frame.
    bool start(std::string& error, bool devicesLater = false);
    void openDevices();
    int startExitCode() const { return startExitCode_; }
    // The assets folder a start with these options reads: --assets, else
    // KITTEN_ASSETS_DIR, else installedAssetsDir for this program.
    static std::filesystem::path assetsDirFor(const AppOptions& options);
    // ../share/kitten from the program's folder when it is there (an
    // installed game), else the source tree's assets for the program in the
    // build tree, else ../share/kitten still, so that the error names it.
    static std::filesystem::path installedAssetsDir(const std::filesystem::path& programDir,
                                                    const std::filesystem::path& buildDir,
                                                    const std::filesystem::path& sourceAssets);

    const AppOptions& options() const { return options_; }
    uint64_t seed() const { return seed_; }
    std::filesystem::path dataDir() const override { return dataDir_; }
    // start failed because another copy of the game runs on the data folder.
    bool anotherCopyRuns() const { return anotherCopyRuns_; }
    std::filesystem::path assetsDir() const { return assetsDir_; }

    engine::Engine& engine() override { return *engine_; }
    engine::AssetCatalogue& catalogue() { return *catalogue_; }
    engine::SceneManager& scenes() { return *scenes_; }
    engine::PersistentStore& store() { return *store_; }
    engine::Settings& settings() { return *settings_; }
    engine::UiSystem& ui() { return *ui_; }

    bool loadScene(const std::string& key, std::string& error) override;
    bool click(engine::GameObject& target, std::string& error) override;
    bool tap(engine::GameObject& target, std::string& error) override;
    bool setJoystick(engine::vec2 axes, std::string& error) override;
    std::vector<std::string> layoutFaults() override;
    double loadWaitSeconds() const override;
    void finishWrites() override;

    // Headless modes; each returns the exit code.
    int runHeadless();
    int runScenario();
    int runReplay();

    void shutdown();

private:
    AppOptions options_;
    int startExitCode_ = 1;  // 2 for faulty options (--saved)
    uint64_t seed_ = 0;
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::DataFolderLock> dataLock_;  // held from start to shutdown
    bool anotherCopyRuns_ = false;
    bool devicesLater_ = false;
    std::filesystem::path assetsDir_;
    std::unique_ptr<engine::Engine> engine_;
    engine::AssetCatalogue* catalogue_ = nullptr;
    engine::SceneManager* scenes_ = nullptr;
    engine::PersistentStore* store_ = nullptr;
    engine::Settings* settings_ = nullptr;
    engine::UiSystem* ui_ = nullptr;
    engine::AnalyticsService* analytics_ = nullptr;
};
