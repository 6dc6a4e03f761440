#pragma once
// SceneManager: the build list and scene changes.
//
// assets/build.json names the scenes that have build indices, by catalogue
// key: {"format": 1, "scenes": ["boot", "menu"]} (0 boot, 1 menu). Every
// change replaces the whole scene (single mode) at the end of the frame it
// is asked for: the old scene's objects are destroyed, except those kept
// across loads (Engine::keepAcrossLoads), then the new scene's objects are
// made and wake in scene order, and Engine::sceneLoaded is raised.
//
// loadScene(index) reads and checks the file at once; a scene that does not
// load leaves the current one as it is and logs an error. loadSceneAsync
// goes through the catalogue: with activateOnLoad the scene becomes active
// at the end of the frame its load completes in, and the handle completes
// in the frame after, when the scene is there.

#include "engine/data/AssetCatalogue.h"
#include "engine/data/SceneAsset.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LoadSceneMode { Single, Additive };

// What a scene load through the catalogue gives.
struct SceneInstance {
    std::shared_ptr<const SceneAsset> asset;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool activateOnLoad = true;
    int priority = 0;  // as asked; recorded, ordering the file reads
};

class SceneManager : public EngineService {
public:
    SceneManager(Engine& engine, AssetCatalogue& catalogue);

    // Reads assets/build.json; on a fault logs an error and keeps an empty list.
    bool loadBuildList();
    bool loadBuildList(std::string_view text, std::string_view fileName);
    int sceneCountInBuildList() const { return int(buildList_.size()); }
    // The catalogue key of a build index; empty when there is none.
    std::string keyOf(int buildIndex) const;

    // Replaces the active scene with build index buildIndex at the end of
    // the frame. False, with an error logged, when that scene cannot load.
    bool loadScene(int buildIndex);
    // The same by catalogue key.
    bool loadScene(std::string_view key);

    // Starts reading the scene of build index buildIndex in the background,
    // so that a later loadScene of it only has its objects to make. Nothing
    // else changes: the scene comes in only when loadScene asks for it, and a
    // file that does not load reports its error then, as without a preload.
    // The handle (empty for an index with no scene) tells when the file is
    // read, for work on its dormant objects meanwhile.
    AssetHandle<SceneAsset> preloadScene(int buildIndex);

    // Loads a scene through the catalogue. Only single mode is served; an
    // additive request fails its handle.
    AssetHandle<SceneInstance> loadSceneAsync(std::string_view key, LoadSceneMode mode = LoadSceneMode::Single,
                                              bool activateOnLoad = true, int priority = 100);
    // Makes a loaded scene active at the end of the frame; nothing when it already is.
    void activate(const SceneInstance& instance);

    Scene& activeScene() { return engine_->activeScene(); }

    void sceneLoaded(Scene& scene) override;

private:
    struct Activation {
        std::shared_ptr<LoadRequest> request;        // completes when the scene is in place
        std::shared_ptr<const SceneInstance> instance;
        std::shared_ptr<bool> populated;            // set by the scene change that ran
    };
    void change(std::shared_ptr<const SceneAsset> asset, int buildIndex, Activation* activation);

    Engine* engine_;
    AssetCatalogue* catalogue_;
    std::vector<std::string> buildList_;
    std::vector<Activation> activations_;          // asked for, not yet in place
    std::vector<AssetHandle<SceneAsset>> preloads_;  // held until their scene is loaded
    std::weak_ptr<const SceneAsset> active_;       // the asset the active scene came from
};

}  // namespace engine
