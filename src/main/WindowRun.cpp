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
#include "engine/core/Reflect.h"
#include "engine/ui/UiSystem.h"
#include "engine/data/FieldJson.h"

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <optional>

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

    App app(options);
    std::string error;
    if (!app.start(error)) {
        if (!error.empty()) std::fprintf(stderr, "kitten: %s\n", error.c_str());
        // A player who started the game from a desktop sees no terminal.
        if (app.anotherCopyRuns()) {
            const std::string text = "The game is already running on this computer.\n\n" + error;
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Kitten", text.c_str(), nullptr);
        }
        return app.startExitCode();
    }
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
    // A screenshot is always taken the same way, whatever the player's window was like.
    const WindowSettings start = screenshot ? WindowSettings{} : WindowSettings::read(*settings);
    e.time().targetFrameRate = start.frameCap;

    QualitySettings* quality = e.service<QualitySettings>();
    if (!quality) quality = &e.addService<QualitySettings>(e.log());
    RenderWorld* world = e.service<RenderWorld>();
    if (!world) world = &e.addService<RenderWorld>();

    Window window(e.log());
    Window::Options wo;
    wo.width = start.width;
    wo.height = start.height;
    wo.fullscreen = start.fullscreen;
    if (!window.open(wo)) {
        app.shutdown();
        return 2;
    }
    GlRenderer renderer(e.log());
    if (!renderer.init()) {
        app.shutdown();
        return 2;
    }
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
    double elapsed = 0;
    int code = 0;
    while (!window.quitRequested()) {
        const double dt = pacer.next(e.time().targetFrameRate);
        window.pollEvents(e);
        if (window.quitRequested()) break;
        // 1 dp is one screen point, as on a phone at 160 dpi.
        ui.setDpi(160.0f * window.pixelRatio());
        if (recorder && !recorder->frame(dt, e.pendingInput())) {
            // The play goes on; the run ends with an error so the lost recording is not mistaken for a whole one.
            e.log().error("{}", recorder->error());
            recorder.reset();
            code = 1;
        }
        e.frame(dt);
        elapsed += dt;
        const bool last = seconds > 0 && elapsed + 1e-9 >= seconds;
        if (!window.minimized() || last) {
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
        }
        if (last) break;
    }

    // A recorded play ends with the state hash its headless replay must reach.
    if (recorder) std::printf("%s\n", Json{{"state-hash", stateHashText(e)}}.dump().c_str());

    // Only what the player chose in the window is remembered, and only in a
    // settings file that was read whole at the start.
    const WindowSettings::Keys changed{window.resizedByPlayer(), window.fullscreenChangedByPlayer()};
    if (!screenshot) {
        WindowSettings end = start;
        end.width = window.windowedSize().x;
        end.height = window.windowedSize().y;
        end.fullscreen = window.fullscreen();
        if (auto own = DataFolder::userSettingsFile(); !own.empty())
            WindowSettings::rememberAtClose(*settings, own, end, changed, e.log());
    }
    app.shutdown();
    return code;
}
