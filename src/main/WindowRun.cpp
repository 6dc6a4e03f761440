#include "WindowRun.h"


#include "engine/data/DataFolder.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Settings.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scenario/InputRecording.h"
#include "engine/scenario/StateHash.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ui/UiSystem.h"
#include "engine/data/FieldJson.h"
#include "state/StaticValues.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <memory>
#include <exception>
#include <optional>
#include <thread>

using namespace engine;

namespace {

// Taps on 2D colliders reach the world through the main camera.
void connectUiCamera(UiSystem& ui, Engine& e) {
    UiCamera camera;
    camera.screenRay = [&e](vec2 pixel, vec3& origin, vec3& direction) {
        Camera* c = Camera::main(e);
        if (!c) return false;
        const Camera::Ray ray = c->screenPointToRay(pixel);
        origin = ray.origin;
        direction = ray.direction;
        return true;
    };
    camera.worldToScreen = [&e](vec3 world, vec2& pixel) {
        Camera* c = Camera::main(e);
        if (!c) return false;
        const vec3 p = c->worldToScreenPoint(world);
        if (p.z <= 0) return false;
        pixel = {p.x, p.y};
        return true;
    };
    ui.setCamera(std::move(camera));
}

}  // namespace

int runWindow(const AppOptions& given) {
    AppOptions options = given;
    const bool screenshot = !options.screenshot.empty();

    // One line a frame: when its input was read (wall-clock seconds, so a
    // script can set it against the moment it started the program), how long
    // the frame's work took up to the swap, and the scene its input went to
    // ("-" for none; the first line is the start colour's frame).
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> frameLog(nullptr, &std::fclose);
    if (!options.frameLog.empty()) {
        frameLog.reset(std::fopen(options.frameLog.c_str(), "w"));
        if (!frameLog) std::fprintf(stderr, "kitten: cannot write the frame log %s\n", options.frameLog.c_str());
    }
    using WallClock = std::chrono::system_clock;

    // The window opens before the game starts, so that its first frame shows
    // while the game is still getting ready. Its size comes from the same
    // files and options the game reads; the game's own start reports
    // anything wrong in them, so this early read keeps quiet.
    Log quiet;
    quiet.clearSinks();
    Settings early(quiet);
    early.loadFile(App::assetsDirFor(options) / "settings.json", true);
    if (auto own = DataFolder::userSettingsFile(); !own.empty()) early.loadFile(own, true, SettingsLayer::Player);
    for (const std::string& assignment : options.settings) early.assign(assignment);
    // A screenshot is always taken the same way, whatever the player's window
    // was like: only what its own command line sets (a portrait size) counts.
    Settings asked(quiet);
    for (const std::string& assignment : options.settings) asked.assign(assignment);
    const WindowSettings opening = WindowSettings::read(screenshot ? asked : early);

    // The game gets ready on a second thread while the window opens (the
    // graphics driver's loading is most of that); nothing it does there talks
    // to SDL or OpenGL, and the window's thread takes the sound device and
    // the touch-screen test once it is done. The thread joins when it goes
    // out of scope, so however this function leaves, the start has ended
    // before app does.
    App app(options);
    std::string error;
    bool started = false;
    std::exception_ptr startFailure;
    std::jthread starting([&] {
        try {
            started = app.start(error, true);
        } catch (...) {
            startFailure = std::current_exception();
        }
    });
    auto waitForStart = [&] {
        starting.join();
        if (startFailure) std::rethrow_exception(startFailure);
    };

    Log windowLog;
    Window window(windowLog);
    Window::Options wo;
    wo.width = opening.width;
    wo.height = opening.height;
    wo.fullscreen = opening.fullscreen;
    if (!window.open(wo)) {
        waitForStart();
        return 2;
    }
    // The first frame, before anything is drawn: the start colour, at once.
    const auto shown = WallClock::now();
    window.showColor(opening.startColor[0], opening.startColor[1], opening.startColor[2]);
    if (frameLog)
        std::fprintf(frameLog.get(), "%.6f %.6f -\n", std::chrono::duration<double>(shown.time_since_epoch()).count(),
                     std::chrono::duration<double>(WallClock::now() - shown).count());

    waitForStart();
    if (!started) {
        if (!error.empty()) std::fprintf(stderr, "kitten: %s\n", error.c_str());
        // A player who started the game from a desktop sees no terminal.
        // The window opened before the start found the other copy: the
        // message takes its place.
        if (app.anotherCopyRuns()) {
            window.hide();
            const std::string text = "The game is already running on this computer.\n\n" + error;
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Kitten is already running", text.c_str(), nullptr);
        }
        return app.startExitCode();
    }
    app.openDevices();
    Engine& e = app.engine();

    Settings* settings = e.service<Settings>();
    std::optional<Settings> ownSettings;
    if (!settings) {
        ownSettings.emplace(e.log());
        ownSettings->loadFile(app.assetsDir() / "settings.json", true);
        if (auto own = DataFolder::userSettingsFile(); !own.empty())
            ownSettings->loadFile(own, true, SettingsLayer::Player);
        settings = &*ownSettings;
    }
    // A screenshot is always taken the same way, whatever the player's window
    // was like; only what its own command line sets (a portrait size) counts.
    WindowSettings start;
    if (screenshot) {
        Settings asked(e.log());
        for (const std::string& assignment : options.settings) asked.assign(assignment);
        start = WindowSettings::read(asked);
    } else {
        start = WindowSettings::read(*settings);
    }
    e.time().targetFrameRate = start.frameCap;

    QualitySettings* quality = e.service<QualitySettings>();
    if (!quality) quality = &e.addService<QualitySettings>(e.log());
    // The menu applies the saved quality; a scene started on its own draws at it too.
    if (!given.scene.empty() && given.scene != "demo")
        quality->setLevel(std::clamp(StaticValues::qualityLevel, 0, quality->levelCount() - 1));
    RenderWorld* world = e.service<RenderWorld>();
    if (!world) world = &e.addService<RenderWorld>();

    // Its programs are built before the first picture, after the game's first frames.
    GlRenderer renderer(e.log());
    bool rendererReady = false;
    UiSystem& ui = app.ui();
    connectUiCamera(ui, e);

    std::unique_ptr<InputRecorder> recorder;
    if (!options.record.empty()) {
        try {
            recorder = std::make_unique<InputRecorder>(options.record, app.seed(), given.scene, options.lang);
        } catch (const std::exception& ex) {
            std::fprintf(stderr, "kitten: %s\n", ex.what());
            app.shutdown();
            return 2;
        }
    }


    const double seconds = options.seconds > 0 ? options.seconds : screenshot ? 2.0 : 0.0;
    FramePacer pacer;
    // A frame that ends in a scene change is not drawn: the new scene's
    // components start in the next frame, so its picture would show them
    // before they start (the menu before its panels are set), and drawing it
    // would hold their start back by the new scene's first draw.
    bool sceneChanged = false;
    const auto sceneListener = e.sceneLoaded.add([&sceneChanged](Scene&) { sceneChanged = true; });
    // Nor does the frame after such a frame wait for the frame rate: no picture was shown to pace.
    bool pictureWanted = false;
    double elapsed = 0;
    int code = 0;
    long drawn = 0;
    long frames = 0;
    const auto wallStart = std::chrono::steady_clock::now();
    while (!window.quitRequested()) {
        const double dt = pacer.next(pictureWanted ? e.time().targetFrameRate : 0);
        const auto frameStart = WallClock::now();
        const std::string sceneAtInput = frameLog ? e.activeScene().key : std::string();
        if (frameLog)
            std::fprintf(frameLog.get(), "%.6f ", std::chrono::duration<double>(frameStart.time_since_epoch()).count());
        window.pollEvents(e);
        if (window.quitRequested()) break;
        // 1 dp is one screen point, as on a phone at 160 dpi: a UI in dp, or on a
        // constant-size canvas, keeps its physical size on a high-DPI display.
        ui.setDpScale(start.uiScale > 0 ? start.uiScale : window.displayScale());
        if (recorder && !recorder->frame(dt, e.pendingInput())) {
            // The play goes on; the run ends with an error so the lost recording is not mistaken for a whole one.
            e.log().error("{}", recorder->error());
            recorder.reset();
            code = 1;
        }
        sceneChanged = false;
        e.frame(dt);
        elapsed += dt;
        const bool last = seconds > 0 && elapsed + 1e-9 >= seconds;
        // The game's first frame loads the first scene and the second starts
        // its components; what they make then (the boot's ads manager, whose
        // wait opens the menu) starts in the third. The start colour stays on
        // screen for those few milliseconds, so the boot's timing starts
        // without waiting for the first picture's programs to be built.
        const bool firstFrames = frames++ < 2;
        pictureWanted = !firstFrames && !sceneChanged;
        if ((!window.minimized() && pictureWanted) || last) {
            if (!rendererReady && !(rendererReady = renderer.init())) {
                e.sceneLoaded.remove(sceneListener);
                app.shutdown();
                return 2;
            }
            const glm::ivec2 size = window.drawableSize();
            renderer.render(world, quality->active(), size, &ui.drawList());
            if (last && screenshot) {
                const Image picture = Screenshot::capture(size);
                if (Screenshot::writePng(picture, options.screenshot, e.log()))
                    e.log().info("Screenshot: {} ({}x{}, after {:.2f} s)", options.screenshot, size.x, size.y, elapsed);
                else
                    code = 1;
            }
            window.swap();
            ++drawn;
        }
        if (frameLog)
            std::fprintf(frameLog.get(), "%.6f %s\n",
                         std::chrono::duration<double>(WallClock::now() - frameStart).count(),
                         sceneAtInput.empty() ? "-" : sceneAtInput.c_str());
        if (last) break;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    if (wall > 0) e.log().info("Window: {} frames drawn in {:.1f} s ({:.1f} frames per second)", drawn, wall, double(drawn) / wall);

    // A recorded play ends with the state hash its headless replay must reach.
    if (recorder) std::printf("%s\n", Json{{"state-hash", stateHashText(e)}}.dump().c_str());

    // Only what the player chose in the window is remembered, and only in a
    // settings file that was read whole at the start.
    const WindowSettings::Keys changed{window.resizedByPlayer(), window.fullscreenChangedByPlayer()};
    if (!screenshot) {
        WindowSettings end = start;
        end.width = window.windowedPoints().x;
        end.height = window.windowedPoints().y;
        end.fullscreen = window.fullscreen();
        if (auto own = DataFolder::userSettingsFile(); !own.empty())
            WindowSettings::rememberAtClose(*settings, own, end, changed, e.log());
    }
    e.sceneLoaded.remove(sceneListener);
    app.shutdown();
    return code;
}
