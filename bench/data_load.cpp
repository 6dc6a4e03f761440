// Data layer costs: building a scene file of 500 objects, making it the
// active scene, copying a template, and one save of the 24 saved keys.

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/data/AssetCatalogue.h"
#include "engine/data/ObjectTemplate.h"
#include "engine/data/PersistentStore.h"
#include "engine/data/SceneAsset.h"
#include "engine/data/SceneReader.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;

namespace {

// The fields cover a number, a vector, a list and a reference to another object, so reading a Prop
// exercises each of these kinds.
class Prop : public Component {
public:
    float weight = 1;
    vec3 offset{0};
    std::vector<int> tags;
    Ref<Transform> anchor;
};
// The benchmark's own component, registered by the first fixture.
void registerProp() {
    // A function's static is initialised once, so later fixtures in the same process do not
    // register the type again.
    static const bool registered = [] {
        // This name and the field names must match the "type" and "fields" keys in the JSON
        // written below.
        reflect<Prop>("BenchProp")
            .field("weight", &Prop::weight).field("offset", &Prop::offset).field("tags", &Prop::tags).field("anchor", &Prop::anchor);
        return true;
    }();
    (void)registered;
}

// Object i refers to object i / 2: o5 points to o2, and o0 to itself. A reference therefore never
// names an object that comes later in the text.
std::string sceneText(int objects) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < objects; ++i) {
        if (i) s += ",";
        s += R"({"id": "o)" + std::to_string(i) + R"(", "name": "Prop )" + std::to_string(i) +
             R"(", "transform": {"position": [1, 2, 3], "rotation": [0, 45, 0]}, "components": [{"type": "BenchProp", "fields": {"weight": 2, "offset": [1, 1, 1], "tags": [1, 2, 3], "anchor": {"ref": "o)" +
             std::to_string(i / 2) + R"("}}}]})";
    }
    return s + "]}";
}

struct Fixture {
    // The process id keeps two benchmark processes apart, but fixtures within one process share
    // the folder, so only one may be alive at a time.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kitten-bench-" + std::to_string(getpid()));
    Engine engine{1};
    AssetCatalogue* catalogue;
    Fixture() {
        registerProp();
        engine.log().clearSinks();
        std::filesystem::create_directories(dir / "scenes");
        // The unnamed stream is closed at the end of the statement, so the file is complete before
        // the catalogue can load it.
        std::ofstream(dir / "scenes/big.json") << sceneText(500);
        std::ofstream(dir / "scenes/tpl.json") << R"({"root": {"id": "r", "name": "Car", "children": [{"id": "w", "name": "Wheel"}],
            "components": [{"type": "BenchProp", "fields": {"anchor": {"ref": "w"}}}]}})";
        catalogue = &engine.addService<AssetCatalogue>(engine, dir);
        catalogue->add({"big", AssetType::Scene, "scenes/big.json"});
        catalogue->add({"car", AssetType::ObjectTemplate, "scenes/tpl.json"});
    }
    ~Fixture() {
        // The engine shuts down before the folder goes, since its catalogue service was set up on
        // that folder.
        engine.shutdown();
        std::filesystem::remove_all(dir);
    }
};

void BM_BuildScene500(benchmark::State& state) {
    Fixture f;
    // The text is made once, outside the loop, so only the reading is timed and no file access for
    // the scene text.
    const std::string text = sceneText(500);
    SceneReader reader(f.engine, f.catalogue->resolver());
    for (auto _ : state) benchmark::DoNotOptimize(reader.readSceneText(text, "big", "scenes/big.json"));
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_BuildScene500)->Unit(benchmark::kMillisecond);

void BM_ActivateScene500(benchmark::State& state) {
    Fixture f;
    auto scene = f.catalogue->loadNow<SceneAsset>("big");
    for (auto _ : state) {
        // The lambda holds the asset by reference, so the asset must outlive the frame below. That
        // frame is timed as well, and includes any work the change leaves to it.
        f.engine.changeScene("big", [&](Scene& s) { scene->populate(s); });
        f.engine.frame(1.0 / 60);
    }
}
BENCHMARK(BM_ActivateScene500)->Unit(benchmark::kMillisecond);

void BM_InstantiateTemplate(benchmark::State& state) {
    Fixture f;
    auto car = f.catalogue->loadNow<ObjectTemplate>("car");
    for (auto _ : state) {
        GameObject* go = car->instantiate(f.engine.activeScene());
        // Each copy is destroyed in the iteration that made it, so the scene does not grow with
        // the number of iterations.
        f.engine.destroy(go);
        f.engine.frame(1.0 / 60);
    }
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

void BM_Save24Keys(benchmark::State& state) {
    Fixture f;
    // Declared after the fixture, the store is destroyed first, while its folder still exists.
    PersistentStore store(f.engine.log(), f.dir / "save.db");
    int n = 0;
    for (auto _ : state) {
        ++n;
        // Values differ in each round: key0 to key23 get 100 to 123, then 200 to 223, so a save
        // never follows a round that changed nothing.
        for (int i = 0; i < 24; ++i) store.setInt("key" + std::to_string(i), n * 100 + i);
        store.save();
    }
}
BENCHMARK(BM_Save24Keys)->Unit(benchmark::kMillisecond);

}  // namespace
