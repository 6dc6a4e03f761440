/*
 * Checks the JSON index of assets and hands loading, completion and cache questions to a shared
 * CatalogueCore. Both loadIndex forms and add build a fresh Index and then swap it into the core,
 * so an index under construction is not seen by find or closestKeys. Requests refer to the core
 * through a weak pointer, which lets handles notice when it is gone.
 */
#include "engine/data/AssetCatalogue.h"

#include "engine/data/CatalogueCore.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonText.h"
#include "engine/data/FieldJson.h"

namespace engine {

AssetCatalogue::AssetCatalogue(Engine& engine, std::filesystem::path assetsDir, CatalogueOptions options)
    : core_(std::make_shared<CatalogueCore>(engine, std::move(assetsDir), options)) {}

AssetCatalogue::~AssetCatalogue() = default;

const std::filesystem::path& AssetCatalogue::assetsDir() const { return core_->folder.root(); }

bool AssetCatalogue::loadIndex() {
    try {
        // The text overload catches its own DataErrors, so the handler below deals with a
        // catalogue file that could not be read.
        return loadIndex(core_->folder.read("catalogue.json"), "catalogue.json");
    } catch (const DataError& e) {
        core_->engine.log().error("Asset catalogue: {}", e.what());
        core_->index = std::make_shared<CatalogueCore::Index>();
        return false;
    }
}

// One bad entry rejects the whole text: the first fault is logged, the current index is replaced
// by an empty one and false is returned. Entries read before the fault are dropped with the local
// index.
bool AssetCatalogue::loadIndex(std::string_view text, std::string_view fileName) {
    const std::string file(fileName);
    auto index = std::make_shared<CatalogueCore::Index>();
    try {
        Json doc = parseJsonText(text, file);
        if (!doc.is_object()) throw DataError(file + ": expected {\"format\": 1, \"assets\": {...}}");
        // Unknown names are errors, so a misspelt "assets" is reported by name.
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "format" && it.key() != "assets")
                throw DataError(file + ": unknown top-level entry \"" + it.key() + "\" (expected \"format\" and \"assets\")");
        // A missing "format" is accepted; when present it must be the integer 1, so the string "1"
        // fails.
        if (auto f = doc.find("format"); f != doc.end() && !(f->is_number_integer() && f->get<int64_t>() == 1))
            throw DataError(file + ": \"format\": expected 1, got " + f->dump());
        // Unlike "format" this entry is required, though an empty object is valid and gives an
        // empty index.
        auto assets = doc.find("assets");
        if (assets == doc.end() || !assets->is_object())
            throw DataError(file + ": expected \"assets\": an object of key: {\"type\", \"path\"}");
        for (auto it = assets->begin(); it != assets->end(); ++it) {
            const std::string where = file + ": asset \"" + it.key() + "\": ";
            const Json& e = it.value();
            if (it.key().empty()) throw DataError(file + ": an asset key may not be empty");
            if (!e.is_object()) throw DataError(where + "expected {\"type\": ..., \"path\": ...}");
            for (auto k = e.begin(); k != e.end(); ++k)
                if (k.key() != "type" && k.key() != "path")
                    throw DataError(where + "unknown entry \"" + k.key() + "\" (expected \"type\" and \"path\")");
            auto type = e.find("type");
            auto path = e.find("path");
            if (type == e.end() || !type->is_string() || !assetTypeFromName(type->get<std::string>()))
                throw DataError(where + "\"type\": expected one of scene, template, audio, atlas, material");
            if (path == e.end() || !path->is_string()) throw DataError(where + "\"path\": expected a path under assets/");
            // Called only for its exception: a path that leaves the assets folder fails here and
            // not at the first load. A file that does not exist passes, and shows up when it is
            // read.
            core_->folder.resolve(path->get<std::string>());
            (*index)[it.key()] = CatalogueEntry{it.key(), *assetTypeFromName(type->get<std::string>()), path->get<std::string>()};
        }
    } catch (const DataError& e) {
        // Searching backwards from position 0 tests only whether the message starts with the file
        // name. A message such as "empty asset path" becomes "catalogue.json: empty asset path",
        // while those built from where already carry the name.
        std::string msg = e.what();
        // Path refusals come without the file; say where they are.
        if (msg.rfind(file, 0) != 0) msg = file + ": " + msg;
        core_->engine.log().error("Asset catalogue: {}", msg);
        core_->index = std::make_shared<CatalogueCore::Index>();
        return false;
    }
    core_->index = std::move(index);
    return true;
}

// Copies the whole index for each entry added, so anyone still sharing the old one sees no change.
// The cost grows with the size of the index.
void AssetCatalogue::add(CatalogueEntry entry) {
    auto index = std::make_shared<CatalogueCore::Index>(*core_->index);
    std::string key = entry.key;
    (*index)[key] = std::move(entry);
    core_->index = std::move(index);
}

// The pointer leads into the current index. Both add and loadIndex replace that index, so do not
// keep the pointer across a call to them.
const CatalogueEntry* AssetCatalogue::find(std::string_view key) const {
    auto it = core_->index->find(key);
    return it == core_->index->end() ? nullptr : &it->second;
}

std::vector<std::string> AssetCatalogue::closestKeys(std::string_view key, size_t count) const {
    std::vector<std::string> names;
    // The keys are copied because closestNames takes over a list of strings.
    for (auto& [k, e] : *core_->index) names.push_back(k);
    return closestNames(std::move(names), key, count);
}

std::shared_ptr<LoadRequest> AssetCatalogue::request(std::string_view key, AssetType type, int priority) {
    return core_->request(key, type, priority);
}

std::shared_ptr<const void> AssetCatalogue::loadNow(std::string_view key, AssetType type) {
    return core_->loadNow(key, type);
}

std::shared_ptr<LoadRequest> AssetCatalogue::makeRequest(std::string key, int priority) {
    return core_->makeRequest(std::move(key), priority);
}

// Ends a request from makeRequest with an asset and no error text; fail goes through the same
// finishExternal with a null result and the text.
void AssetCatalogue::succeed(const std::shared_ptr<LoadRequest>& request, std::shared_ptr<const void> result) {
    core_->finishExternal(request, std::move(result), {});
}

void AssetCatalogue::fail(const std::shared_ptr<LoadRequest>& request, std::string error) {
    core_->finishExternal(request, nullptr, std::move(error));
}

bool AssetCatalogue::isHeld(std::string_view key) const {
    auto it = core_->cache.find(key);
    // A cache entry alone does not mean the asset is held; its held pointer must be set as well.
    return it != core_->cache.end() && it->second.held != nullptr;
}

// The core itself is the resolver, so the reference must not outlive it.
AssetResolver& AssetCatalogue::resolver() { return *core_; }

size_t AssetCatalogue::pendingCount() const { return core_->pending.size(); }

double AssetCatalogue::loadWaitSeconds() const { return core_->loadWaitSeconds(); }

void AssetCatalogue::completions() { core_->completions(); }

}  // namespace engine
