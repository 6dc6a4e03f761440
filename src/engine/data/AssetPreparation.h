#pragma once
// AssetPreparation: the part of a load that needs no engine and may run on
// the catalogue's worker thread: reading the files and decoding sounds and
// pictures, and for scenes and templates parsing the file and every
// template file it names (so the main thread only builds objects).

#include "engine/core/Reflect.h"
#include "engine/data/AssetCatalogue.h"
#include "engine/data/AssetFolder.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>

namespace engine {

using AssetIndex = std::map<std::string, CatalogueEntry, std::less<>>;

// What preparing one request gives.
struct PreparedAsset {
    std::string error;                                   // the load fails with this
    std::shared_ptr<const void> asset;                   // audio clips, atlases, materials
    std::map<std::string, Json, std::less<>> documents;  // scene or template files by key, with
                                                         // every template file they name
};

// Fills out for key, catching every error into out.error. Touches nothing
// but its arguments, so it may run on any thread.
void prepareAsset(const AssetFolder& folder, const AssetIndex& index, const std::string& key, AssetType type,
                  PreparedAsset& out);

}  // namespace engine
