/*
 * Maps asset types to their file names, to nouns for messages and from C++ types. A new AssetType
 * needs an entry in kNames, a case in assetTypeNoun() and a line in assetTypeOf(), or the lookups
 * fall back to a general word or to nullopt.
 */
#include "engine/data/AssetType.h"

#include "engine/data/AudioClip.h"
#include "engine/data/Material.h"
#include "engine/data/ObjectTemplate.h"
#include "engine/data/SceneAsset.h"
#include "engine/data/SpriteAtlas.h"

namespace engine {

namespace {
struct Named {
    AssetType type;
    std::string_view name;
};
// One table serves both directions, so a name that is written can be read back.
constexpr Named kNames[] = {
    {AssetType::Scene, "scene"},       {AssetType::ObjectTemplate, "template"}, {AssetType::AudioClip, "audio"},
    {AssetType::SpriteAtlas, "atlas"}, {AssetType::Material, "material"},
};
}  // namespace

std::string_view assetTypeName(AssetType type) {
    for (auto& n : kNames)
        if (n.type == type) return n.name;
    // This fallback is not in kNames, so assetTypeFromName() does not accept it.
    return "asset";
}

std::string_view assetTypeNoun(AssetType type) {
    switch (type) {
    case AssetType::Scene: return "a scene";
    case AssetType::ObjectTemplate: return "an object template";
    case AssetType::AudioClip: return "an audio clip";
    case AssetType::SpriteAtlas: return "a sprite atlas";
    case AssetType::Material: return "a material";
    }
    return "an asset";
}

std::optional<AssetType> assetTypeFromName(std::string_view name) {
    for (auto& n : kNames)
        if (n.name == name) return n.type;
    return std::nullopt;
}

std::optional<AssetType> assetTypeOf(std::type_index type) {
    // typeid needs complete class types, hence the includes of the asset headers.
    if (type == typeid(SceneAsset)) return AssetType::Scene;
    if (type == typeid(ObjectTemplate)) return AssetType::ObjectTemplate;
    if (type == typeid(AudioClip)) return AssetType::AudioClip;
    if (type == typeid(SpriteAtlas)) return AssetType::SpriteAtlas;
    if (type == typeid(Material)) return AssetType::Material;
    return std::nullopt;
}

}  // namespace engine
