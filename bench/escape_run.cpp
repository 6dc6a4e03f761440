// The escape run, the whole game assembled as the program assembles it
// (App, headless):
//
//   EscapeStart   opening the escape scene on a fresh data folder until its
//                 first frame has run: the catalogue and the scene's files,
//                 the street generator's pool stock (100 copies of each of
//                 the 14 templates) and its first six tiles. generator_ms is
//                 the first frame alone (the generator's start in it).
//   EscapeSteady  600 frames of 1/60 s of a running street, the runner
//                 changing lane every second and jumping every third (a
//                 kitten with health enough never to die), counted after
//                 10 s (cold) and after 120 s (the coin rows and cars have
//                 been through the pool many times): ms per frame and heap
//                 allocations per frame.
//   EscapeGhost   the best run's ghost: a first run, steered as above,
//                 ends and is kept; the next run shows its ghost, and
//                 after 1 s, 600 frames (all within the kept run)
//                 time the ghost's own work each frame (recording this run
//                 and replaying the kept one): ghost_ms_per_frame and
//                 ghost_allocs_per_frame.
//
//   bench_escape_run [--sources]   --sources prints where counted allocations come from

#include "App.h"

#include "engine/core/Scene.h"
#include "engine/core/Statics.h"
#include "escape/CityGenerator.h"
#include "escape/GameDifficultyAndScore.h"
#include "escape/RunGhost.h"
#include "main/LinkedTypes.h"
#include "state/StaticValues.h"

#include "support/Allocations.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kFrameDt = 1.0 / 60;
constexpr int kCountedFrames = 600;

bool printSources = false;

fs::path dataFolder(const char* what) {
    return fs::temp_directory_path() / ("kitten-bench-" + std::to_string(::getpid()) + "-" + what);
}

std::unique_ptr<App> openEscape(const fs::path& data, std::string& error, bool fresh = true) {
    engine::Statics::resetAll();
    if (fresh) fs::remove_all(data);
    AppOptions o;
    o.headless = true;
    o.seed = 1;
    o.frameDt = kFrameDt;
    o.scene = "escape";
    o.lang = "en";
    o.touch = false;
    o.dataDir = data.string();
    auto app = std::make_unique<App>(o);
    if (!app->start(error)) return nullptr;
    app->engine().log().clearSinks();
    return app;
}

CityGenerator* generatorOf(App& app) {
    CityGenerator* g = app.engine().activeScene().findComponent<CityGenerator>();
    return g && g->pool ? g : nullptr;
}

void BM_EscapeStart(benchmark::State& state) {
    const fs::path data = dataFolder("escape-start");
    double generatorMs = 0;
    for (auto _ : state) {
        const auto begun = Clock::now();
        std::string error;
        std::unique_ptr<App> app = openEscape(data, error);
        if (!app) {
            state.SkipWithError(error.c_str());
            return;
        }
        double lastFrame = 0;
        for (int i = 0; i < 600 && !generatorOf(*app); ++i) {
            const auto f = Clock::now();
            app->engine().frame(kFrameDt);
            lastFrame = std::chrono::duration<double>(Clock::now() - f).count();
        }
        const double took = std::chrono::duration<double>(Clock::now() - begun).count();
        if (!generatorOf(*app)) {
            state.SkipWithError("the escape scene's street never started");
            return;
        }
        state.SetIterationTime(took);
        generatorMs += lastFrame * 1000;
        app->shutdown();
    }
    state.counters["generator_ms"] = generatorMs / double(state.iterations());
    fs::remove_all(data);
}

// Lane changes every second (right, right, left, left, ...) and a jump every third.
void steer(engine::Engine& e, long frame) {
    if (frame % 60 != 0) return;
    const long s = frame / 60;
    const engine::Key k = (s % 4 < 2) ? engine::Key::Right : engine::Key::Left;
    e.pendingInput().push(engine::InputEvent::keyDown(k));
    e.pendingInput().push(engine::InputEvent::keyUp(k));
    if (s % 3 == 0) {
        e.pendingInput().push(engine::InputEvent::keyDown(engine::Key::Space));
        e.pendingInput().push(engine::InputEvent::keyUp(engine::Key::Space));
    }
}

void BM_EscapeSteady(benchmark::State& state, double settleSeconds) {
    const fs::path data = dataFolder("escape-steady");
    std::string error;
    std::unique_ptr<App> app = openEscape(data, error);
    if (!app) {
        state.SkipWithError(error.c_str());
        return;
    }
    StaticValues::HP = 1000000;  // read by the runner's HP at its start
    engine::Engine& e = app->engine();
    long frame = 0;
    const long settle = long(settleSeconds / kFrameDt);
    for (; frame < settle; ++frame) {
        steer(e, frame);
        e.frame(kFrameDt);
    }
    CityGenerator* g = generatorOf(*app);
    const float z0 = g && g->player ? g->player->position().z : 0;
    const long news = heapAllocations(), cs = mallocCalls();
    clearAllocationTrace();
    traceAllocations(printSources);
    long frames = 0;
    double total = 0;
    for (auto _ : state) {
        steer(e, frame++);
        const auto f = Clock::now();
        e.frame(kFrameDt);
        total += std::chrono::duration<double>(Clock::now() - f).count();
        ++frames;
    }
    traceAllocations(false);
    const long madeC = mallocCalls() - cs, madeNew = heapAllocations() - news;
    state.counters["ms_per_frame"] = total * 1000 / double(frames);
    state.counters["allocs_per_frame"] = double(madeC) / double(frames);
    state.counters["new_per_frame"] = double(madeNew) / double(frames);
    state.counters["ran_m"] = g && g->player ? g->player->position().z - z0 : 0;
    state.counters["objects"] = double(e.activeScene().objectCount());
    state.counters["live_coins"] = g ? g->liveCoins() : 0;
    state.counters["late_copies"] = g && g->pool ? g->pool->copiesMadeLate() : 0;
    if (printSources) {
        std::cout << "escape after " << settleSeconds << " s: " << madeC << " allocations in " << frames << " frames\n";
        printAllocationSources(std::cout);
    }
    app->shutdown();
    fs::remove_all(data);
}

void BM_EscapeGhost(benchmark::State& state) {
    const fs::path data = dataFolder("escape-ghost");
    std::string error;
    {
        std::unique_ptr<App> first = openEscape(data, error);
        if (!first) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine::Engine& e = first->engine();
        long frame = 0;
        for (; frame < 60 * 300; ++frame) {
            steer(e, frame);
            e.frame(kFrameDt);
            auto* run = e.activeScene().findComponent<GameDifficultyAndScore>();
            if (run && !run->alive) break;
        }
        e.frame(kFrameDt);
        first->shutdown();
    }
    std::unique_ptr<App> app = openEscape(data, error, false);
    if (!app) {
        state.SkipWithError(error.c_str());
        return;
    }
    StaticValues::HP = 1000000;
    engine::Engine& e = app->engine();
    long frame = 0;
    for (; frame < 60; ++frame) {
        steer(e, frame);
        e.frame(kFrameDt);
    }
    RunGhost* ghost = e.activeScene().findComponent<RunGhost>();
    if (!ghost || !ghost->shown) {
        state.SkipWithError(fs::exists(data / RunGhost::kFile) ? "the kept run's ghost does not show"
                                                                : "the first run left no ghost to keep");
        return;
    }
    // The engine stops calling it; the loop below calls it once a frame, timed alone.
    ghost->setEnabled(false);
    long frames = 0, allocations = 0;
    double total = 0;
    for (auto _ : state) {
        steer(e, frame++);
        e.frame(kFrameDt);
        const long before = mallocCalls();
        const auto f = Clock::now();
        ghost->update();
        total += std::chrono::duration<double>(Clock::now() - f).count();
        allocations += mallocCalls() - before;
        ++frames;
    }
    state.counters["ghost_ms_per_frame"] = total * 1000 / double(frames);
    state.counters["ghost_allocs_per_frame"] = double(allocations) / double(frames);
    state.counters["ghost_frame"] = ghost->ghostFrame;
    state.counters["recorded_frames"] = ghost->recordedFrames;
    app->shutdown();
    fs::remove_all(data);
}

}  // namespace

int main(int argc, char** argv) {
    registerLinkedTypes();
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sources") == 0) printSources = true;
        else args.push_back(argv[i]);
    }
    benchmark::RegisterBenchmark("EscapeStart", BM_EscapeStart)
        ->Iterations(5)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    for (double settle : {10.0, 120.0})
        benchmark::RegisterBenchmark(("EscapeSteady/after_" + std::to_string(int(settle)) + "s").c_str(),
                                     BM_EscapeSteady, settle)
            ->Iterations(kCountedFrames)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("EscapeGhost", BM_EscapeGhost)->Iterations(kCountedFrames)->Unit(benchmark::kMicrosecond);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
