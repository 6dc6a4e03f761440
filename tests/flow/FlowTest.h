#pragma once
// Test helpers for the scene flow: an isolated engine with a scratch assets
// folder, a catalogue and a scene manager over it, and counts of the
// components alive in both the kept and the active scene. Header only, so
// the menu and ads tests use it too.

#include "engine/data/AssetCatalogue.h"
#include "engine/data/SceneManager.h"
#include "support/TestEngine.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <string_view>

namespace test {

class FlowTest : public EngineTest {
protected:
    FlowTest();
    ~FlowTest() override;

    // Writes a file into the assets folder and adds it to the catalogue.
    void asset(const std::string& key, engine::AssetType type, const std::string& path, std::string_view text);
    // A catalogue entry whose file is not there: its loads fail.
    void missing(const std::string& key, engine::AssetType type, const std::string& path);
    // Build indices 0 and 1 by catalogue key.
    void buildList(const std::string& boot, const std::string& menu);

    // Components of type T on objects of the kept and the active scene, not being destroyed.
    template <class T>
    int count() const {
        int n = 0;
        auto visit = [&](engine::GameObject& go) {
            if (!go.destroyPending() && go.getComponent<T>()) ++n;
        };
        engine->persistentScene().forEachObject(visit);
        engine->activeScene().forEachObject(visit);
        return n;
    }
    // An object by path in the active scene, then the kept one.
    engine::GameObject* find(std::string_view path) const;
    bool logged(engine::LogLevel level, std::string_view part) const;

    std::filesystem::path folder;
    engine::AssetCatalogue* catalogue = nullptr;
    engine::SceneManager* scenes = nullptr;
};

inline FlowTest::FlowTest() {
    static std::atomic<int> counter{0};
    folder = std::filesystem::temp_directory_path() /
             ("kitten-flow-" + std::to_string(getpid()) + "-" + std::to_string(counter.fetch_add(1)));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::CatalogueOptions options;
    options.worker = false;
    catalogue = &engine->addService<engine::AssetCatalogue>(*engine, folder, options);
    scenes = &engine->addService<engine::SceneManager>(*engine, *catalogue);
}

inline FlowTest::~FlowTest() {
    engine->shutdown();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

inline void FlowTest::asset(const std::string& key, engine::AssetType type, const std::string& path, std::string_view text) {
    std::filesystem::path file = folder / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    catalogue->add({key, type, path});
}

inline void FlowTest::missing(const std::string& key, engine::AssetType type, const std::string& path) {
    catalogue->add({key, type, path});
}

inline void FlowTest::buildList(const std::string& boot, const std::string& menu) {
    scenes->loadBuildList(R"({"format": 1, "scenes": [")" + boot + R"(", ")" + menu + R"("]})", "build.json");
}

inline engine::GameObject* FlowTest::find(std::string_view path) const {
    if (auto* go = engine->activeScene().find(path)) return go;
    return engine->persistentScene().find(path);
}

inline bool FlowTest::logged(engine::LogLevel level, std::string_view part) const {
    for (auto& e : logs->entries())
        if (e.level == level && e.message.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace test
