#pragma once
// AssetCatalogue: the game's assets by key, loaded asynchronously.
//
// assets/catalogue.json maps keys to a type and a path under assets/:
//   {"format": 1, "assets": {
//       "menu":       {"type": "scene",    "path": "scenes/menu.json"},
//       "chair_red":  {"type": "template", "path": "templates/chair_red.json"},
//       "coin":       {"type": "audio",    "path": "audio/coin.wav"},
//       "hats":       {"type": "atlas",    "path": "atlases/hats.json"},
//       "fur_ginger": {"type": "material", "path": "materials/fur_ginger.json"}}}
//
// load<T>(key) returns at once with a handle in progress. Files are read and
// decoded on a worker thread; scenes and templates are then built on the
// main thread. Everything is handed over in the completion phase (step 6 of
// the frame): by default every request completes in the frame after the one
// it was made in, waiting for the worker if need be, so a headless run is the
// same every time. Loading a key that is already loaded completes again,
// with the same asset. A missing key or file, or bad content, fails the
// handle with an error text; nothing else happens.
//
// The catalogue keeps a loaded asset while a handle to it is unreleased, and
// remembers it while anything else (a field, a copy) still holds it.
// Loading never reads outside the assets folder.

#include "engine/core/Engine.h"
#include "engine/data/AssetHandle.h"
#include "engine/data/AssetType.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetResolver;

struct CatalogueOptions {
    // Read and decode files on a worker thread (off: in the completion phase).
    bool worker = true;
    // Complete every request in the frame after it was made, waiting for the
    // worker if need be. Off: complete in the first completion phase after
    // the worker is done, one frame after the request at the earliest.
    bool waitForLoads = true;
    // Largest file the catalogue reads, in bytes; bigger files fail their load.
    size_t maxFileBytes = size_t(256) << 20;
};

// One entry of the catalogue index.
struct CatalogueEntry {
    std::string key;
    AssetType type = AssetType::Scene;
    std::string path;  // relative to the assets folder, '/'-separated
};

class AssetCatalogue : public EngineService {
public:
    AssetCatalogue(Engine& engine, std::filesystem::path assetsDir, CatalogueOptions options = {});
    ~AssetCatalogue() override;

    // Reads assets/catalogue.json. On a fault logs one error naming the file
    // and entry, keeps no entries and returns false.
    bool loadIndex();
    // The same from JSON text already at hand; fileName is used in errors.
    bool loadIndex(std::string_view text, std::string_view fileName);
    // Adds or replaces one entry (tests, tools).
    void add(CatalogueEntry entry);

    const std::filesystem::path& assetsDir() const;
    const CatalogueEntry* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    std::vector<std::string> closestKeys(std::string_view key, size_t count = 3) const;

    // Starts loading key as a T (SceneAsset, ObjectTemplate, AudioClip,
    // SpriteAtlas, Material); priority orders the worker's queue.
    template <class T>
    AssetHandle<T> load(std::string_view key, int priority = 0) {
        return AssetHandle<T>(request(key, AssetTypeOf<T>::value, priority));
    }

    // Loads key now, on the calling (main) thread, or throws DataError. Used
    // while building scenes for the assets and templates they name.
    std::shared_ptr<const void> loadNow(std::string_view key, AssetType type);
    template <class T>
    std::shared_ptr<const T> loadNow(std::string_view key) {
        return std::static_pointer_cast<const T>(loadNow(key, AssetTypeOf<T>::value));
    }

    // A request that another part of the engine completes (the scene manager's
    // scene loads). finish() delivers at once when called in the completion
    // phase, else in the next one.
    std::shared_ptr<LoadRequest> makeRequest(std::string key, int priority);
    void succeed(const std::shared_ptr<LoadRequest>& request, std::shared_ptr<const void> result);
    void fail(const std::shared_ptr<LoadRequest>& request, std::string error);

    // What files read through this catalogue resolve their keys against.
    AssetResolver& resolver();

    // Whether some unreleased handle holds key's asset.
    bool isHeld(std::string_view key) const;
    // Requests still waiting for their completion phase.
    size_t pendingCount() const;
    // Seconds the frame loop has spent waiting for files to be read and
    // decoded (a completion due before the worker got there), since start.
    double loadWaitSeconds() const;

    void completions() override;

private:
    std::shared_ptr<LoadRequest> request(std::string_view key, AssetType type, int priority);

    std::shared_ptr<CatalogueCore> core_;
};

}  // namespace engine
