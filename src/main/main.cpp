// kitten: the game. Opens the window, or with --headless runs the same game
// loop at a fixed frame time with no window and no sound device.

#include "App.h"
#include "LinkedTypes.h"

#include "engine/scenario/InputRecording.h"

#include <CLI/CLI.hpp>

#include <cstdio>

#ifdef KITTEN_HAS_WINDOW
#include "WindowRun.h"
#endif

int main(int argc, char** argv) {
    registerLinkedTypes();
    CLI::App cli{"kitten: a casual 3D game about a kitten"};
    AppOptions opt;
    uint64_t seed = 0;
    bool touch = false, noTouch = false;
    cli.add_flag("--headless", opt.headless, "Run the game loop with no window and no sound device");
    cli.add_option("--seconds", opt.seconds, "Seconds to run, then exit (headless default 5; a scenario stops there)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--frame-dt", opt.frameDt, "Fixed frame time in seconds for headless runs (default 1/60)")
        ->check(CLI::Range(1e-4, 1.0));
    auto* seedOption = cli.add_option("--seed", seed, "Seed of the random generator (default: from the clock)");
    cli.add_option("--scenario", opt.scenario, "Play a scenario file headless and check it (see docs/scenarios.md)")
        ->check(CLI::ExistingFile);
    cli.add_flag("--fail-fast", opt.failFast, "Stop a scenario at its first failed check");
    cli.add_option("--stats", opt.statsEvery,
                   "Scenarios: print the resident memory every S s of game time, and frame times and errors at the end")
        ->check(CLI::PositiveNumber);
    cli.add_option("--replay", opt.replay, "Replay a recorded play headless and print its state hash")
        ->check(CLI::ExistingFile);
    cli.add_option("--record", opt.record, "Record every frame's time and input of a windowed play to this file");
    cli.add_option("--screenshot", opt.screenshot, "Write the last frame of the window to this PNG file and exit");
    cli.add_option("--scene", opt.scene, "Start in this scene (a catalogue key) instead of the boot scene");
    cli.add_option("--lang", opt.lang, "Device language: ru, en, de, fr, it, ... (default: from the system)");
    cli.add_option("--data-dir", opt.dataDir, "Folder of the saved game (default: $KITTEN_DATA_DIR, $XDG_DATA_HOME/kitten)");
    cli.add_option("--set", opt.settings, "A setting over the settings files, as KEY=VALUE (window.width=800)");
    cli.add_option("--assets", opt.assetsDir, "Folder of the game's assets (default: $KITTEN_ASSETS_DIR, the source tree)");
    cli.add_flag("--touch", touch, "Show the on-screen controls (joystick and paw buttons)");
    cli.add_option("--saved", opt.saved, "Write KEY=VALUE into the saved game before it starts (e.g. level=3)");
    cli.add_flag("--no-touch", noTouch, "Hide the on-screen controls; walk with the keys");
    CLI11_PARSE(cli, argc, argv);
    if (seedOption->count() > 0) opt.seed = seed;
    if (touch) opt.touch = true;
    if (noTouch) opt.touch = false;
    if (!opt.scenario.empty() || !opt.replay.empty()) opt.headless = true;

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
        std::fprintf(stderr, "kitten: %s\n", error.c_str());
        return 2;
    }
    int code = 0;
    if (!opt.scenario.empty()) code = app.runScenario();
    else if (!opt.replay.empty()) code = app.runReplay();
    else code = app.runHeadless();
    app.shutdown();
    return code;
}
