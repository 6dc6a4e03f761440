// kitten: the game. Opens the window, or with --headless runs the same game
// loop at a fixed frame time with no window and no sound device.

#include "App.h"
#include "CommandLine.h"
#include "LinkedTypes.h"

#include "engine/scenario/InputRecording.h"
#include "engine/scenario/TypeList.h"

#include <cstdio>

#ifdef KITTEN_HAS_WINDOW
#include "PictureRun.h"
#include "WindowRun.h"
#endif

int main(int argc, char** argv) {
    registerLinkedTypes();
    AppOptions opt;
    if (const int code = parseCommandLine(argc, argv, opt); code >= 0) return code;
    if (opt.listTypes) {
        std::fputs((opt.markdown ? engine::typeListMarkdown() : engine::typeListText()).c_str(), stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }

    if (!opt.picture.empty()) {
#ifdef KITTEN_HAS_WINDOW
        return runPicture(opt);
#else
        std::fprintf(stderr, "kitten: this build has no renderer; --picture needs the window build\n");
        return 1;
#endif
    }

    if (!opt.headless) {
#ifdef KITTEN_HAS_WINDOW
        return runWindow(opt);
#else
        std::fprintf(stderr, "kitten: this build has no window; run with --headless\n");
        return 1;
#endif
    }

    if (!opt.replay.empty()) {
        // A replay starts the game as the recorded play did: its seed, scene and language.
        try {
            const engine::InputRecording rec = engine::InputRecording::load(opt.replay);
            if (!opt.seed) opt.seed = rec.seed;
            if (opt.scene.empty()) opt.scene = rec.scene;
            if (opt.lang.empty()) opt.lang = rec.lang;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "kitten: %s\n", e.what());
            return 2;
        }
    }

    App app(opt);
    std::string error;
    if (!app.start(error)) {
        if (!error.empty()) std::fprintf(stderr, "kitten: %s\n", error.c_str());
        return app.startExitCode();
    }
    int code = 0;
    if (!opt.scenario.empty()) code = app.runScenario();
    else if (!opt.replay.empty()) code = app.runReplay();
    else code = app.runHeadless();
    app.shutdown();
    return code;
}
