// Loading a scene of 10,000 to 80,000 empty objects, half of them roots
// and half one level down: reading the file's text into its dormant copy
// ("read_ms"), then the scene change that copies it into the active scene
// and wakes it ("wake_ms"), and destroying it again ("unload_ms"), in CPU
// milliseconds. The time per object should not grow with the number of
// objects.

#include "engine/core/Engine.h"
#include "engine/data/SceneReader.h"

#include "support/CpuClock.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// The file names no templates or assets.
struct NoAssets : engine::AssetResolver {
    std::shared_ptr<const void> resolveAsset(const std::string& key, std::type_index type) override {
        checkAssetKey(key, type);
        return nullptr;
    }
    void checkAssetKey(const std::string& key, std::type_index) override {
        throw engine::FieldError("no asset \"" + key + "\"");
    }
};

std::string sceneText(int objects) {
    std::string text = R"({"format": 1, "name": "crowd", "objects": [)";
    for (int i = 0; i < objects / 2; ++i) {
        if (i) text += ',';
        text += R"({"name": "o)" + std::to_string(i) + R"(", "children": [{"name": "c"}]})";
    }
    return text + "]}";
}

void BM_LoadSceneOfEmptyObjects(benchmark::State& state) {
    const int objects = int(state.range(0));
    const std::string text = sceneText(objects);
    double readMs = 0, wakeMs = 0, unloadMs = 0;
    long loads = 0;
    for (auto _ : state) {
        engine::Engine e(1);
        e.log().clearSinks();
        NoAssets assets;
        engine::SceneReader reader(e, assets);
        const double readStart = threadCpuMs();
        auto scene = reader.readSceneText(text, "crowd", "scenes/crowd.json");
        readMs += threadCpuMs() - readStart;
        if (!scene) state.SkipWithError("the scene did not load");
        const double wakeStart = threadCpuMs();
        e.changeScene("crowd", [&](engine::Scene& s) { scene->populate(s); });
        e.frame(1.0 / 60);
        wakeMs += threadCpuMs() - wakeStart;
        ++loads;
        if (e.activeScene().objectCount() != size_t(objects)) state.SkipWithError("objects missing");
        const double unloadStart = threadCpuMs();
        e.shutdown();
        unloadMs += threadCpuMs() - unloadStart;
    }
    state.counters["objects"] = objects;
    state.counters["read_ms"] = readMs / double(loads);
    state.counters["wake_ms"] = wakeMs / double(loads);
    state.counters["unload_ms"] = unloadMs / double(loads);
    state.counters["us_per_object"] = (readMs + wakeMs) * 1000 / double(loads) / objects;
}
BENCHMARK(BM_LoadSceneOfEmptyObjects)->Arg(10000)->Arg(20000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
