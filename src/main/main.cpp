// kitten: the game. Opens the window, or with --headless runs the same game
// loop at a fixed frame time with no window and no sound device.

#include "engine/core/Engine.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Options {
    bool headless = false;
    double seconds = 0;
    double frameDt = 1.0 / 60.0;
    uint64_t seed = 0;
    bool seedGiven = false;
};

uint64_t clockSeed() {
    return uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
}

int runHeadless(const Options& opt) {
    engine::Engine engine(opt.seedGiven ? opt.seed : clockSeed());
    const double seconds = opt.seconds > 0 ? opt.seconds : 5.0;
    const auto frames = static_cast<long>(seconds / opt.frameDt + 0.5);
    for (long i = 0; i < frames; ++i) engine.frame(opt.frameDt);
    engine.shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"kitten: a casual 3D game about a kitten"};
    Options opt;
    app.add_flag("--headless", opt.headless, "Run the game loop with no window and no sound device");
    app.add_option("--seconds", opt.seconds, "Seconds of game time to run, then exit (headless default 5)")
        ->check(CLI::PositiveNumber);
    app.add_option("--frame-dt", opt.frameDt, "Fixed frame time in seconds for headless runs (default 1/60)")
        ->check(CLI::Range(1e-4, 1.0));
    auto* seed = app.add_option("--seed", opt.seed, "Seed of the random generator (default: from the clock)");
    CLI11_PARSE(app, argc, argv);
    opt.seedGiven = seed->count() > 0;

    if (opt.headless) return runHeadless(opt);

    std::fprintf(stderr, "kitten: this build has no window yet; run with --headless\n");
    return 1;
}
