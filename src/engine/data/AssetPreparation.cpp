/*
 * Does the file work of one load, so that building the objects later needs no disk access for what
 * was read here. A scene or template is parsed along with the templates reachable from it, and the
 * parsed documents go into out.documents by key. Sounds, atlases and materials are decoded in full
 * into out.asset. Failures are not thrown to the caller but end as text in out.error.
 */
#include "engine/data/AssetPreparation.h"

#include "engine/data/AudioFile.h"
#include "engine/data/DataError.h"
#include "engine/data/ImageFile.h"
#include "engine/data/JsonText.h"
#include "engine/data/MaterialFile.h"
#include "engine/data/SpriteAtlas.h"
#include "engine/data/FieldJson.h"

namespace engine {

namespace {

// Keys of every {"template": "key"} in a document.
void templateKeys(const Json& doc, std::vector<std::string>& out) {
    // The walk uses its own stack instead of recursion, so deep nesting does not use up the call
    // stack. It holds pointers into doc, which must not change or move until the walk ends. A key
    // named twice is listed twice.
    std::vector<const Json*> stack{&doc};
    while (!stack.empty()) {
        const Json* j = stack.back();
        stack.pop_back();
        if (j->is_object()) {
            if (auto t = j->find("template"); t != j->end() && t->is_string()) out.push_back(t->get<std::string>());
            for (auto& v : *j) stack.push_back(&v);
        } else if (j->is_array()) {
            for (auto& v : *j) stack.push_back(&v);
        }
    }
}

// Files named by one scene or template load, the templates they name included.
constexpr size_t kMaxDocuments = 1000;

}  // namespace

void prepareAsset(const AssetFolder& folder, const AssetIndex& index, const std::string& key, AssetType type,
                  PreparedAsset& out) {
    try {
        const CatalogueEntry& e = index.at(key);
        switch (type) {
        case AssetType::Scene:
        case AssetType::ObjectTemplate: {
            std::vector<std::string> queue{key};
            // At the document limit the remaining names are dropped without an error;
            // CatalogueCore::build() reads a document it does not find here.
            while (!queue.empty() && out.documents.size() < kMaxDocuments) {
                std::string k = queue.back();
                queue.pop_back();
                // This also ends cycles: if a names b and b names a, the second a is skipped.
                if (out.documents.count(k)) continue;
                auto it = index.find(k);
                // Keys that are missing or of another type are reported by the build, where they are named.
                if (it == index.end() || (k != key && it->second.type != AssetType::ObjectTemplate)) continue;
                try {
                    Json doc = parseJsonText(folder.read(it->second.path), it->second.path);
                    std::vector<std::string> named;
                    // The names are copied out before doc is moved into the map.
                    templateKeys(doc, named);
                    out.documents.emplace(k, std::move(doc));
                    for (auto& n : named) queue.push_back(n);
                } catch (const DataError& err) {
                    // Failure of the requested key ends the preparation; failure of a nested
                    // template just leaves it out of the documents.
                    if (k == key) throw;
                    // A template that cannot be read fails the load that copies it; the build says where.
                }
            }
            break;
        }
        case AssetType::AudioClip:
            out.asset = decodeAudio(folder.read(e.path), e.path, key);
            break;
        case AssetType::SpriteAtlas: {
            Json doc = parseJsonText(folder.read(e.path), e.path);
            if (!doc.is_object() || !doc.contains("image") || !doc["image"].is_string())
                throw DataError(e.path + ": expected \"image\": the path of the atlas picture");
            std::string picture = AssetFolder::sibling(e.path, doc["image"].get<std::string>());
            auto image = decodeImage(folder.read(picture), picture);
            try {
                // Errors from here do not know the file, so its path is put in front.
                out.asset = SpriteAtlas::fromJson(key, doc, image);
            } catch (const DataError& err) {
                throw DataError(e.path + ": " + err.what());
            }
            break;
        }
        case AssetType::Material: {
            Json doc = parseJsonText(folder.read(e.path), e.path);
            std::shared_ptr<const Image> texture;
            if (auto t = materialTexturePath(doc)) {
                std::string picture = AssetFolder::sibling(e.path, *t);
                texture = decodeImage(folder.read(picture), picture);
            }
            try {
                out.asset = materialFromJson(key, doc, texture);
            } catch (const DataError& err) {
                throw DataError(e.path + ": " + err.what());
            }
            break;
        }
        }
    } catch (const std::exception& err) {
        // A key missing from the index also ends here, because index.at() throws
        // std::out_of_range.
        out.error = err.what();
    }
}

}  // namespace engine
