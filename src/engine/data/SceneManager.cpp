/*
 * Turns build indices and catalogue keys into scene assets and hands each to the engine as a
 * pending change. The loadScene forms load on the spot, loadSceneAsync waits for the catalogue,
 * and activate takes an asset already loaded; they all end in change, whose callback fills the new
 * scene. That callback sets a shared flag, which sceneLoaded reads to settle the requests still
 * waiting. The load and change callbacks capture this, so the manager must outlive them.
 */
#include "engine/data/SceneManager.h"

#include "engine/data/AssetFolder.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonText.h"
#include "engine/data/FieldJson.h"

namespace engine {

SceneManager::SceneManager(Engine& engine, AssetCatalogue& catalogue) : engine_(&engine), catalogue_(&catalogue) {}

bool SceneManager::loadBuildList() {
    std::string text;
    try {
        text = AssetFolder(catalogue_->assetsDir()).read("build.json");
    } catch (const DataError& e) {
        engine_->log().error("Build list: {}", e.what());
        buildList_.clear();
        return false;
    }
    return loadBuildList(text, "build.json");
}

// Keys gather in a local list that replaces buildList_ only once each entry has passed. A fault
// empties buildList_ instead of leaving the earlier list, so indices from a former text stop
// working. A key may appear twice; both indices then name the same scene.
bool SceneManager::loadBuildList(std::string_view text, std::string_view fileName) {
    const std::string file(fileName);
    std::vector<std::string> list;
    try {
        Json doc = parseJsonText(text, file);
        if (!doc.is_object()) throw DataError(file + ": expected {\"format\": 1, \"scenes\": [\"key\", ...]}");
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "format" && it.key() != "scenes")
                throw DataError(file + ": unknown top-level entry \"" + it.key() + "\" (expected \"format\" and \"scenes\")");
        auto scenes = doc.find("scenes");
        if (scenes == doc.end() || !scenes->is_array())
            throw DataError(file + ": expected \"scenes\": a list of scene keys, build index 0 first");
        for (size_t i = 0; i < scenes->size(); ++i) {
            const Json& k = (*scenes)[i];
            const std::string where = file + ": scenes[" + std::to_string(i) + "]: ";
            if (!k.is_string()) throw DataError(where + "expected a scene key, got " + k.dump());
            const CatalogueEntry* e = catalogue_->find(k.get<std::string>());
            if (!e) throw DataError(where + "\"" + k.get<std::string>() + "\" is not in the catalogue");
            if (e->type != AssetType::Scene)
                throw DataError(where + "\"" + k.get<std::string>() + "\" is " + std::string(assetTypeNoun(e->type)) +
                                ", not a scene");
            list.push_back(k.get<std::string>());
        }
    } catch (const DataError& e) {
        engine_->log().error("Build list: {}", e.what());
        buildList_.clear();
        return false;
    }
    buildList_ = std::move(list);
    return true;
}

std::string SceneManager::keyOf(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= int(buildList_.size())) return {};
    return buildList_[size_t(buildIndex)];
}

AssetHandle<SceneAsset> SceneManager::preloadScene(int buildIndex) {
    const std::string key = keyOf(buildIndex);
    if (key.empty()) return {};
    // One handle per key is held: asking again, or through another index with the same key,
    // returns a copy of it and starts no second load.
    for (const auto& p : preloads_)
        if (p.key() == key) return p;
    preloads_.push_back(catalogue_->load<SceneAsset>(key));
    return preloads_.back();
}

bool SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= int(buildList_.size())) {
        engine_->log().error("Scene with build index {} cannot be loaded: the build list has {} scenes", buildIndex,
                             buildList_.size());
        return false;
    }
    const std::string& key = buildList_[size_t(buildIndex)];
    // A preload that has finished holds the built scene, which loadNow then hands over.
    bool ok = true;
    try {
        change(catalogue_->loadNow<SceneAsset>(key), buildIndex, nullptr);
    } catch (const DataError& e) {
        engine_->log().error("Scene \"{}\" (build index {}) cannot be loaded: {}", key, buildIndex, e.what());
        ok = false;
    }
    // The preload goes whether or not the load worked, so a later preloadScene asks the catalogue
    // again. This has to follow the change, whose callback by then holds its own share of the
    // asset.
    for (auto it = preloads_.begin(); it != preloads_.end();) {
        if (it->key() != key) {
            ++it;
            continue;
        }
        it->release();
        it = preloads_.erase(it);
    }
    return ok;
}

bool SceneManager::loadScene(std::string_view key) {
    int index = -1;
    // A key outside the build list still loads, with build index -1. A repeated key takes its last
    // index: in [a, b, a] key a gives 2.
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == key) index = int(i);
    try {
        change(catalogue_->loadNow<SceneAsset>(key), index, nullptr);
    } catch (const DataError& e) {
        engine_->log().error("Scene \"{}\" cannot be loaded: {}", key, e.what());
        return false;
    }
    return true;
}

AssetHandle<SceneInstance> SceneManager::loadSceneAsync(std::string_view key, LoadSceneMode mode, bool activateOnLoad,
                                                        int priority) {
    std::shared_ptr<LoadRequest> out = catalogue_->makeRequest(std::string(key), priority);
    AssetHandle<SceneInstance> handle(out);
    if (mode != LoadSceneMode::Single) {
        catalogue_->fail(out, "additive scene loads are not supported; scenes load in single mode");
        return handle;
    }
    AssetHandle<SceneAsset> content = catalogue_->load<SceneAsset>(key, priority);
    content.onCompleted([this, out, mode, activateOnLoad, priority](const AssetHandle<SceneAsset>& done) {
        AssetHandle<SceneAsset> h = done;
        if (!h.succeeded()) {
            catalogue_->fail(out, h.error());
            h.release();
            return;
        }
        auto instance = std::make_shared<SceneInstance>(SceneInstance{h.result(), mode, activateOnLoad, priority});
        h.release();
        if (!activateOnLoad) {
            catalogue_->succeed(out, instance);
            return;
        }
        // The request stays open until sceneLoaded settles it. The flag sits behind its own shared
        // pointer because the change's callback needs it after this Activation has moved into the
        // vector.
        Activation a{out, instance, std::make_shared<bool>(false)};
        change(instance->asset, -1, &a);
        activations_.push_back(std::move(a));
    });
    return handle;
}

void SceneManager::activate(const SceneInstance& instance) {
    if (!instance.asset) return;
    // Being active is not enough to skip the work while a change is pending: with A active and B
    // on its way, activating A has to ask for A again or B would replace it.
    if (active_.lock() == instance.asset && !engine_->sceneChangePending()) return;
    int index = -1;
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == instance.asset->key()) index = int(i);
    change(instance.asset, index, nullptr);
}

// Only the flag is taken from activation, which may be null and need not outlive the call. The
// callback holds the asset itself, so it can run after the caller has let go.
void SceneManager::change(std::shared_ptr<const SceneAsset> asset, int buildIndex, Activation* activation) {
    std::shared_ptr<bool> populated = activation ? activation->populated : nullptr;
    engine_->changeScene(asset->name(), [this, asset, buildIndex, populated](Scene& scene) {
        scene.buildIndex = buildIndex;
        scene.key = asset->key();
        asset->populate(scene);
        active_ = asset;
        if (populated) *populated = true;
    });
}

void SceneManager::sceneLoaded(Scene&) {
    std::vector<Activation> waiting;
    // Emptying activations_ first keeps this loop away from entries added while a request
    // completes; those wait for the next scene. A flag still false means that the callback of that
    // change has not run.
    waiting.swap(activations_);
    for (auto& a : waiting) {
        if (*a.populated) catalogue_->succeed(a.request, a.instance);
        else catalogue_->fail(a.request, "another scene change took its place");
    }
}

}  // namespace engine
