#include "App.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/AssetCatalogue.h"
#include "engine/data/DataFolder.h"
#include "engine/data/KeyBindings.h"
#include "engine/data/PersistentStore.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Settings.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/scenario/InputRecording.h"
#include "engine/scenario/ScenarioRunner.h"
#include "engine/scenario/StateHash.h"
#include "engine/services/AdvertisingService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/DeviceLanguage.h"
#include "engine/services/LocationService.h"
#include "engine/services/Permissions.h"
#include "engine/services/WebPages.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "assets/FrameRateSwitch.h"
#include "assets/graphic.h"
#include "i18n/lang_static.h"
#include "state/SaveS.h"
#include "state/StaticValues.h"

#ifdef KITTEN_HAS_WINDOW
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/data/FieldJson.h"

#include <SDL.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#ifndef KITTEN_SOURCE_ASSETS
#define KITTEN_SOURCE_ASSETS "assets"
#endif
#ifndef KITTEN_BUILD_DIR
#define KITTEN_BUILD_DIR ""
#endif

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// Whether the machine has a touch screen. A headless run has none.
bool deviceHasTouchScreen(bool headless) {
#ifdef KITTEN_HAS_WINDOW
    if (headless || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const bool touch = SDL_GetNumTouchDevices() > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return touch;
#else
    (void)headless;
    return false;
#endif
}

// Writes "key=value" options into the store as the game would have saved
// them, typed by the StaticValues field of that name.
bool writeSavedValues(engine::PersistentStore& store, const std::vector<std::string>& assignments, std::string& error) {
    for (const std::string& a : assignments) {
        const size_t eq = a.find('=');
        const std::string key = a.substr(0, eq);
        const engine::FieldInfo* field = eq == std::string::npos ? nullptr : engine::typeOf<StaticValues>().findField(key);
        if (field && !field->has(engine::kSaved)) field = nullptr;
        if (!field) {
            error = "--saved " + a + ": expected KEY=VALUE with KEY a saved field of StaticValues";
            return false;
        }
        const std::string value = a.substr(eq + 1);
        try {
            if (field->type == &engine::fieldType<int>()) store.setInt(key, std::stoi(value));
            else if (field->type == &engine::fieldType<float>()) {
                const float f = std::stof(value);
                if (!std::isfinite(f)) throw std::invalid_argument("not a finite number");
                store.setFloat(key, f);
            }
            else store.setString(key, value);
        } catch (const std::exception&) {
            error = "--saved " + a + ": " + key + " takes a " + field->type->name();
            return false;
        }
    }
    if (!assignments.empty()) store.save();
    return true;
}

// physics.ignoredLayerPairs: [["UI", "Player"], ...] — pairs of layers that never collide.
void applyCollisionMatrix(engine::PhysicsWorld& physics, const engine::Settings& settings, engine::Log& log) {
    const engine::Json pairs = settings.get("physics.ignoredLayerPairs");
    if (!pairs.is_array()) return;
    for (const engine::Json& pair : pairs) {
        std::optional<int> a, b;
        if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string()) {
            a = engine::Layers::find(pair[0].get<std::string>());
            b = engine::Layers::find(pair[1].get<std::string>());
        }
        if (!a || !b) {
            log.warning("Settings: physics.ignoredLayerPairs entry {} is not a pair of layer names", pair.dump());
            continue;
        }
        physics.setLayersCollide(*a, *b, false);
    }
}

}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {}

App::~App() { shutdown(); }

std::filesystem::path App::assetsDirFor(const AppOptions& options) {
    if (!options.assetsDir.empty()) return options.assetsDir;
    if (!env("KITTEN_ASSETS_DIR").empty()) return env("KITTEN_ASSETS_DIR");
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return installedAssetsDir(ec ? std::filesystem::path() : self.parent_path(), KITTEN_BUILD_DIR,
                              KITTEN_SOURCE_ASSETS);
}

std::filesystem::path App::installedAssetsDir(const std::filesystem::path& programDir,
                                              const std::filesystem::path& buildDir,
                                              const std::filesystem::path& sourceAssets) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Programs that are not the game (benchmarks building the game themselves) know no build folder.
    if (programDir.empty() || buildDir.empty()) return sourceAssets;
    const fs::path beside = (programDir / ".." / "share" / "kitten").lexically_normal();
    if (fs::is_directory(beside, ec)) return beside;
    // Only the program the build made plays from the source tree: an
    // installed copy that lost its files says where they should be.
    return fs::equivalent(programDir, buildDir, ec) ? sourceAssets : beside;
}

bool App::start(std::string& error, bool devicesLater) {
    devicesLater_ = devicesLater;
    seed_ = options_.seed ? *options_.seed
                          : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    dataDir_ = engine::DataFolder::resolve(options_.dataDir.empty() ? std::nullopt
                                                                    : std::optional<std::string>(options_.dataDir));
    if (dataDir_.empty()) {
        error = "no data folder: HOME is not set and the user has no home folder in the password database "
                "(set --data-dir, KITTEN_DATA_DIR, XDG_DATA_HOME or HOME)";
        return false;
    }
    dataLock_ = engine::DataFolderLock::take(dataDir_, error);
    if (!dataLock_) {
        anotherCopyRuns_ = true;
        return false;
    }
    assetsDir_ = assetsDirFor(options_);
    if (!std::filesystem::is_directory(assetsDir_)) {
        error = "no assets folder at " + assetsDir_.string() + " (set --assets or KITTEN_ASSETS_DIR)";
        return false;
    }

    engine_ = std::make_unique<engine::Engine>(seed_);
    engine::Engine& e = *engine_;

    // Settings: the shipped file, then the player's, then --set assignments.
    settings_ = &e.addService<engine::Settings>(e.log());
    settings_->loadFile(assetsDir_ / "settings.json", true);
    if (auto own = engine::DataFolder::userSettingsFile(); !own.empty())
        settings_->loadFile(own, true, engine::SettingsLayer::Player);
    for (const std::string& assignment : options_.settings) settings_->assign(assignment);
    settings_->applyLayerNames();
    e.addService<engine::KeyBindings>().read(*settings_, e.log());

    // Services in the order their hooks run each frame.
    store_ = &e.addService<engine::PersistentStore>(e.log(), engine::PersistentStore::fileIn(dataDir_));
    engine::CatalogueOptions catalogueOptions;
    catalogue_ = &e.addService<engine::AssetCatalogue>(e, assetsDir_, catalogueOptions);
    scenes_ = &e.addService<engine::SceneManager>(e, *catalogue_);
    applyCollisionMatrix(e.addService<engine::PhysicsWorld>(e), *settings_, e.log());
    e.addService<engine::NavigationWorld>(e);
    e.addService<engine::AnimationSystem>(e);
    // The window plays through the sound device (silently when none opens);
    // headless runs keep the null backend, whose play positions still advance.
    std::unique_ptr<engine::AudioBackend> audioOut;
#ifdef KITTEN_HAS_WINDOW
    if (!options_.headless && !devicesLater) audioOut = engine::SdlAudioBackend::open(e.log());
#endif
    e.addService<engine::AudioSystem>(e, std::move(audioOut));
    e.addService<engine::RenderWorld>();
    ui_ = &e.addService<engine::UiSystem>(e);
    if (options_.headless) {
        // A headless run lays its screens out for the window the command
        // line asks for (--set window.width=720 --set window.height=1280),
        // so layouts are checked at any size; the player's own files do not
        // count, so every machine runs a scenario alike.
        // The settings above have reported anything wrong in these already.
        engine::Log quiet;
        quiet.clearSinks();
        engine::Settings asked(quiet);
        for (const std::string& assignment : options_.settings) asked.assign(assignment);
        const int width = std::clamp(asked.getInt("window.width", 1280), 320, 16384);
        const int height = std::clamp(asked.getInt("window.height", 720), 240, 16384);
        e.input().setScreenSize({float(width), float(height)});
    }
    ui_->gameTexts = [](std::string& out) { lang_static::appendTexts(out); };
    e.addService<engine::QualitySettings>(e.log());
    // The local advert network's fill rate, latency, reward and ad units.
    e.addService<engine::AdvertisingService>(e, engine::AdvertisingOptions::read(*settings_, e.log()));
    e.addService<engine::DeviceLanguage>(options_.lang);
    // The analytics outbox in the data folder, the player's permissions and
    // the location service (a headless run uses no real one).
    analytics_ = &e.addService<engine::AnalyticsService>(e.log(),
                                                         engine::AnalyticsOptions::read(*settings_, e.log(), dataDir_));
    e.addService<engine::Permissions>();
    e.addService<engine::LocationService>(e, engine::LocationService::sourceFor(*settings_, e.log(), options_.headless));
    // A headless run never starts a browser; it writes the page to the log.
    auto& pages = e.addService<engine::WebPages>(e.log());
    if (options_.headless) pages.recordOnly();

    StaticValues::bindStore(store_, &e.log());
    // Touch play on a touch screen, the keys on a desktop; --touch and --no-touch decide otherwise.
    StaticValues::mobile = options_.touch.value_or(!devicesLater && deviceHasTouchScreen(options_.headless));
    if (!writeSavedValues(*store_, options_.saved, error)) {
        startExitCode_ = 2;
        return false;
    }
    // The player's quality level and frame-rate read-out hold from the first
    // frame, whatever scene the game starts in (the menu's picker applies the
    // same level again when it starts).
    graphic::applySavedLevel(e);
    FrameRateSwitch::applySaved(e);

    // Without its catalogue the folder holds no game (--assets /etc): the
    // catalogue has logged why, and nothing would load.
    if (!catalogue_->loadIndex()) return false;
    scenes_->loadBuildList();
    if (options_.startEmpty) {
        SaveS::load();
        if (!options_.lang.empty()) lang_static::chooseFor(options_.lang);
    } else if (!options_.scene.empty()) {
        // Starting past the boot scene skips its start-up, so do its part
        // here: the saved game is read (a later save would otherwise write
        // defaults over it) and a language asked for is taken.
        SaveS::load();
        if (!options_.lang.empty()) lang_static::chooseFor(options_.lang);
        // The scene manager has logged why; a run asked to start there cannot go on without it.
        if (!scenes_->loadScene(options_.scene)) return false;
    } else if (scenes_->sceneCountInBuildList() > 0) {
        scenes_->loadScene(0);
    } else {
        e.log().error("The build list names no boot scene; starting with an empty scene");
    }
    return true;
}

void App::openDevices() {
    if (!engine_ || !devicesLater_) return;
    devicesLater_ = false;
#ifdef KITTEN_HAS_WINDOW
    if (!options_.headless)
        if (auto* audio = engine_->service<engine::AudioSystem>()) audio->setBackend(engine::SdlAudioBackend::open(engine_->log()));
#endif
    if (!options_.touch) StaticValues::mobile = deviceHasTouchScreen(options_.headless);
}

void App::shutdown() {
    if (!engine_) return;
    engine_->shutdown();
    StaticValues::bindStore(nullptr, nullptr);
    engine_.reset();
    dataLock_.reset();
}

bool App::loadScene(const std::string& key, std::string& error) {
    if (!catalogue_->contains(key)) {
        auto hints = catalogue_->closestKeys(key, 1);
        error = "no scene \"" + key + "\" in the catalogue" + (hints.empty() ? "" : " (did you mean " + hints[0] + "?)");
        return false;
    }
    if (!scenes_->loadScene(key)) {
        error = "scene \"" + key + "\" does not load (see the log)";
        return false;
    }
    engine_->frame(options_.frameDt);
    return true;
}

bool App::click(engine::GameObject& target, std::string& error) {
    error = ui_->click(target);
    if (!error.empty()) return false;
    engine_->frame(options_.frameDt);
    return true;
}

bool App::tap(engine::GameObject& target, std::string& error) {
    error = ui_->tap(target);
    if (!error.empty()) return false;
    engine_->frame(options_.frameDt);
    return true;
}

void App::finishWrites() {
    if (analytics_) analytics_->finishWrites();
}

double App::loadWaitSeconds() const { return catalogue_ ? catalogue_->loadWaitSeconds() : 0; }

bool App::setJoystick(engine::vec2 axes, std::string& error) {
    auto* stick = engine_->activeScene().findComponent<engine::Joystick>();
    if (!stick) stick = engine_->persistentScene().findComponent<engine::Joystick>();
    if (!stick) {
        error = "no active joystick in the scene";
        return false;
    }
    stick->simulate(axes);
    return true;
}

std::vector<std::string> App::layoutFaults() { return ui_->layoutFaults(); }

int App::runHeadless() {
    const double seconds = options_.seconds > 0 ? options_.seconds : 5.0;
    const long frames = long(seconds / options_.frameDt + 0.5);
    for (long i = 0; i < frames; ++i) engine_->frame(options_.frameDt);
    return 0;
}

int App::runScenario() {
    engine::ScenarioScript script;
    try {
        script = engine::ScenarioScript::load(options_.scenario);
    } catch (const engine::ScenarioError& e) {
        std::cout << engine::Json{{"error", e.what()}}.dump() << std::endl;
        return 2;
    }
    engine::ScenarioOptions o;
    o.frameDt = options_.frameDt;
    o.failFast = options_.failFast;
    o.stopAfter = options_.seconds;
    o.statsEvery = options_.statsEvery;
    engine::ScenarioRunner runner(*this, std::cout, o);
    const int code = runner.run(script);
    std::cout << engine::Json{{"state-hash", engine::stateHashText(*engine_)}}.dump() << std::endl;
    return code;
}

int App::runReplay() {
    engine::InputRecording rec;
    try {
        rec = engine::InputRecording::load(options_.replay);
    } catch (const std::exception& e) {
        std::cout << engine::Json{{"error", e.what()}}.dump() << std::endl;
        return 2;
    }
    engine::replay(*engine_, rec);
    std::cout << engine::Json{{"state-hash", engine::stateHashText(*engine_)}}.dump() << std::endl;
    return 0;
}
