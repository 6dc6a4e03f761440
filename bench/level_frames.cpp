// Heap allocations of a level's frames, the whole game assembled as the
// program assembles it (App, headless). Each level scene opens on a fresh
// data folder, runs its first second (60 frames of 1/60 s; --settle), then 600 frames
// are counted: once with the kitten standing still, once walking (the keys
// W, D, S, A held in turn, 2 s each, pushed into the engine's input queue as
// the scenario runner pushes them), and once walking the same walk a second
// time (what it still allocates then, it allocates again and again). A
// steady level allocates nothing.
//
// First, per scene, the navigation bake its load runs (LevelBake, ms).
//
//   bench_level_frames                 every level scene that exists
//   bench_level_frames menu home1      these scenes (catalogue keys)
//   bench_level_frames --sources       also prints where the counted allocations come from
//   bench_level_frames --settle 12     counts from 12 s in instead of 1 s (after a level's
//                                      timed events: its counter's pop-in, traffic setting off)
//
// The levels are home1 to home9, the city levels city1 to city6 and the free
// mode; test_room and enemy_room are the small rooms of the kitten and the
// enemies. A catalogue key whose scene file is not there is skipped
// with a note.

#include "App.h"
#include "main/LinkedTypes.h"

#include "engine/core/Statics.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UiSystem.h"
#include "player/Controller.h"
#include "engine/core/Reflect.h"

#include "support/Allocations.h"
#include "engine/data/FieldJson.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kFrameDt = 1.0 / 60;
int settleFrames = 60;  // --settle S: seconds of frames before counting (default 1)
constexpr int kCountedFrames = 600;
constexpr int kFramesPerKey = 120;

bool printSources = false;

fs::path assetsDir() {
    if (const char* dir = std::getenv("KITTEN_ASSETS_DIR")) return dir;
    return KITTEN_SOURCE_ASSETS;
}

// Level keys in play order whose scene file is in the assets folder.
std::vector<std::string> levelScenes() {
    std::vector<std::string> keys;
    std::ifstream in(assetsDir() / "catalogue.json");
    const engine::Json catalogue = engine::Json::parse(in, nullptr, false);
    const engine::Json& assets = catalogue.is_object() ? catalogue["assets"] : catalogue;
    auto present = [&](const std::string& key) {
        return assets.is_object() && assets.contains(key) && assets[key].value("type", "") == "scene" &&
               fs::exists(assetsDir() / assets[key].value("path", ""));
    };
    for (int n = 1; n <= 9; ++n) {
        const std::string key = "home" + std::to_string(n);
        if (present(key)) keys.push_back(key);
        else std::cerr << "note: " << key << " has no scene file yet; skipped\n";
    }
    for (int k = 1; k <= 6; ++k) {
        const std::string key = "city" + std::to_string(k);
        if (present(key)) keys.push_back(key);
        else std::cerr << "note: " << key << " has no scene file yet; skipped\n";
    }
    if (present("freemode")) keys.push_back("freemode");
    for (const char* stand_in : {"test_room", "enemy_room"})
        if (present(stand_in)) keys.push_back(stand_in);
    return keys;
}

enum class Play { Standing, Walking, WalkingAgain };
const char* playName(Play p) {
    return p == Play::Standing ? "standing" : p == Play::Walking ? "walking" : "walking-again";
}

// Walking: W, D, S, A held in turn, kFramesPerKey frames each.
void walkStep(engine::Engine& e, long frame) {
    static const engine::Key keys[] = {engine::Key::W, engine::Key::D, engine::Key::S, engine::Key::A};
    if (frame == 0) e.pendingInput().push(engine::InputEvent::keyDown(keys[0]));
    if (frame == 0 || frame % kFramesPerKey != 0) return;
    const long k = frame / kFramesPerKey;
    e.pendingInput().push(engine::InputEvent::keyUp(keys[(k - 1) % 4]));
    e.pendingInput().push(engine::InputEvent::keyDown(keys[k % 4]));
}

// The options of a headless start in scene on a fresh data folder, as
// `kitten --headless --scene` starts it (seed 1, English, no touch controls).
AppOptions headlessStart(const std::string& scene, const fs::path& data) {
    fs::remove_all(data);
    AppOptions o;
    o.headless = true;
    o.seed = 1;
    o.frameDt = kFrameDt;
    o.scene = scene;
    o.lang = "en";
    o.touch = false;
    o.dataDir = data.string();
    return o;
}

// Starts app with its log silenced; false (the benchmark skipped with the
// reason) when it cannot start.
bool startQuietly(App& app, benchmark::State& state) {
    std::string error;
    if (!app.start(error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    app.engine().log().clearSinks();
    return true;
}

void BM_LevelFrames(benchmark::State& state, std::string scene, Play play) {
    engine::Statics::resetAll();
    const fs::path data = fs::temp_directory_path() / ("kitten-bench-" + std::to_string(::getpid()) + "-" + scene);
    App app(headlessStart(scene, data));
    if (!startQuietly(app, state)) return;
    engine::Engine& e = app.engine();
    const bool walking = play != Play::Standing;
    long frame = 0;  // frames walked so far
    for (int i = 0; i < settleFrames; ++i) {
        if (walking) walkStep(e, frame++);
        e.frame(kFrameDt);
    }
    // The same walk once more, uncounted: what it still allocates the second
    // time round is what a level allocates again and again.
    if (play == Play::WalkingAgain)
        for (int i = 0; i < kCountedFrames; ++i) {
            walkStep(e, frame++);
            e.frame(kFrameDt);
        }

    auto kittenAt = [] { return Controller::instance ? Controller::instance->transform()->position() : engine::vec3(0); };
    const engine::vec3 from = kittenAt();
    float walked = 0;
    double slowest = 0;  // wall seconds of the slowest counted frame
    engine::GlyphAtlas& atlas = app.ui().glyphAtlas();
    const auto generation = atlas.generation();
    const size_t glyphs = atlas.glyphCount();
    const long news = heapAllocations(), cs = mallocCalls();
    clearAllocationTrace();
    traceAllocations(printSources);
    long frames = 0;
    for (auto _ : state) {
        if (walking) walkStep(e, frame++);
        const engine::vec3 was = kittenAt();
        const auto begun = std::chrono::steady_clock::now();
        e.frame(kFrameDt);
        slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count());
        walked += glm::length(kittenAt() - was);
        ++frames;
    }
    traceAllocations(false);
    const long madeNew = heapAllocations() - news, madeC = mallocCalls() - cs;
    state.counters["allocs"] = double(madeC);
    state.counters["allocs_per_frame"] = double(madeC) / double(frames);
    state.counters["new_per_frame"] = double(madeNew) / double(frames);
    // That the kitten is there and walks: metres covered, and how far from where it stood.
    state.counters["walked_m"] = walked;
    state.counters["away_m"] = glm::length(kittenAt() - from);
    // Letters drawn for the first time, and times the letter atlas was full and started afresh.
    state.counters["new_glyphs"] = double(atlas.glyphCount()) - double(glyphs);
    state.counters["atlas_resets"] = double(atlas.generation() - generation);
    state.counters["slowest_frame_ms"] = slowest * 1000;
    if (printSources) {
        std::cout << scene << " " << playName(play) << ": " << madeC << " allocations in " << frames << " frames ("
                  << madeNew << " by operator new)\n";
        printAllocationSources(std::cout);
    }
    app.shutdown();
    fs::remove_all(data);
}

// The navigation bake a level does when it loads: its colliders gathered
// and the mesh built with its settings, as the scene's load runs it.
void BM_LevelBake(benchmark::State& state, std::string scene) {
    engine::Statics::resetAll();
    const fs::path data = fs::temp_directory_path() / ("kitten-bake-" + std::to_string(::getpid()) + "-" + scene);
    App app(headlessStart(scene, data));
    if (!startQuietly(app, state)) return;
    engine::Engine& e = app.engine();
    e.frame(kFrameDt);
    auto* world = e.service<engine::NavigationWorld>();
    if (!world) {
        state.SkipWithError("no navigation world");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(world->bake(e.activeScene()));
    state.counters["polygons"] = world->navMesh() ? world->navMesh()->polygonCount() : 0;
    app.shutdown();
    fs::remove_all(data);
}

}  // namespace

int main(int argc, char** argv) {
    registerLinkedTypes();
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sources") == 0) printSources = true;
        else if (std::strcmp(argv[i], "--settle") == 0 && i + 1 < argc) settleFrames = int(std::atof(argv[++i]) / kFrameDt + 0.5);
        else args.push_back(argv[i]);
    }
    std::vector<std::string> scenes;
    for (size_t i = 1; i < args.size();) {
        if (args[i][0] != '-') {
            scenes.push_back(args[i]);
            args.erase(args.begin() + long(i));
        } else {
            ++i;
        }
    }
    if (scenes.empty()) scenes = levelScenes();
    int count = int(args.size());
    for (const std::string& scene : scenes)
        benchmark::RegisterBenchmark(("LevelBake/" + scene).c_str(), BM_LevelBake, scene)->Unit(benchmark::kMillisecond);
    for (const std::string& scene : scenes) {
        for (Play play : {Play::Standing, Play::Walking, Play::WalkingAgain}) {
            benchmark::RegisterBenchmark(("LevelFrames/" + scene + "/" + playName(play)).c_str(), BM_LevelFrames,
                                         scene, play)
                ->Iterations(kCountedFrames)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
