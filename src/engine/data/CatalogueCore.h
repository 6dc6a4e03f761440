#pragma once
// CatalogueCore: the asset catalogue's state, shared with the handles it
// gives out (they reach it weakly, so a handle may outlive the catalogue).
// Main thread only, except for the jobs it posts to its worker, which touch
// nothing but their own Prepared result.

#include "engine/data/AssetCatalogue.h"
#include "engine/data/AssetFolder.h"
#include "engine/data/AssetPreparation.h"
#include "engine/data/AssetWorker.h"
#include "engine/data/SceneReader.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class CatalogueCore : public AssetResolver, public std::enable_shared_from_this<CatalogueCore> {
public:
    using Index = AssetIndex;
    using Prepared = PreparedAsset;

    CatalogueCore(Engine& engine, std::filesystem::path assetsDir, CatalogueOptions options);
    ~CatalogueCore() override;

    std::shared_ptr<LoadRequest> request(std::string_view key, AssetType type, int priority);
    std::shared_ptr<LoadRequest> makeRequest(std::string key, int priority);
    void finishExternal(const std::shared_ptr<LoadRequest>& request, std::shared_ptr<const void> result, std::string error);
    std::shared_ptr<const void> loadNow(std::string_view key, AssetType type);
    void completions();

    void release(LoadRequest& request);
    void addCallback(const std::shared_ptr<LoadRequest>& request, std::function<void()> f);

    std::shared_ptr<const void> resolveAsset(const std::string& key, std::type_index type) override;
    void checkAssetKey(const std::string& key, std::type_index type) override;

    Engine& engine;
    AssetFolder folder;
    CatalogueOptions options;
    std::shared_ptr<const Index> index = std::make_shared<Index>();  // replaced whole, so jobs may keep a copy

    struct Cached {
        std::weak_ptr<const void> alive;   // while anything holds the asset
        std::shared_ptr<const void> held;  // while a handle holds it
        int holders = 0;
    };
    std::map<std::string, Cached, std::less<>> cache;

    struct Pending {
        std::shared_ptr<LoadRequest> request;
        AssetType type = AssetType::Scene;
        uint64_t dueFrame = 0;
        std::shared_ptr<Prepared> prepared;      // null: answer already known
        std::shared_ptr<AssetWorker::Job> job;   // null: nothing for the worker
        std::shared_ptr<const void> result;      // known answer
        std::string error;
    };
    std::vector<Pending> pending;

    double loadWaitSeconds() const { return worker_.waitedSeconds(); }

private:
    struct Late {
        std::weak_ptr<LoadRequest> request;
        std::function<void()> callback;
    };
    struct External {
        std::shared_ptr<LoadRequest> request;
        std::shared_ptr<const void> result;
        std::string error;
    };

    uint64_t dueFrame() const;
    // The frame a sound file's load completes in: decoding takes the worker
    // a while, so the frame is pushed back by the file's size after the
    // sounds queued before it. It depends on the files alone, never on how
    // fast this machine decodes, so a run repeats frame for frame; a slow
    // machine may still wait in that frame.
    uint64_t audioDueFrame(const CatalogueEntry& entry);
    const CatalogueEntry* entry(std::string_view key) const;
    std::string missingKey(std::string_view key, std::string_view kind) const;
    std::shared_ptr<const void> finalize(const std::string& key, AssetType type, Prepared& prepared);
    std::shared_ptr<const void> build(const std::string& key, AssetType type);
    // holds: the request counts as a holder of its key's asset until released.
    void complete(const std::shared_ptr<LoadRequest>& request, std::shared_ptr<const void> result, std::string error,
                  bool holds);
    void runCallbacks(LoadRequest& request, std::vector<std::function<void()>> callbacks);

    AssetWorker worker_;
    std::vector<Late> late_;
    std::vector<External> external_;
    bool inCompletions_ = false;
    uint64_t audioQueueEnd_ = 0;                      // the frame the sounds queued so far are due by
    std::vector<std::string> building_;               // templates being built, outermost first
    // Assets the files being built refer to, held until the outermost is
    // built: a sprite keeps its picture but not its atlas, and every sprite
    // field of a menu would otherwise read and decode the atlas again.
    std::vector<std::shared_ptr<const void>> usedWhileBuilding_;
    std::vector<Prepared*> preparedStack_;            // documents at hand while building
};

}  // namespace engine
