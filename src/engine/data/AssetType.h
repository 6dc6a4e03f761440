#pragma once
// AssetType: the kinds of asset the catalogue serves, their names in
// assets/catalogue.json, and the C++ type each loads as.

#include <optional>
#include <string_view>
#include <typeindex>

namespace engine {

struct AudioClip;
struct Material;
class ObjectTemplate;
class SceneAsset;
class SpriteAtlas;

enum class AssetType {
    Scene,           // "scene": a scene file, loads as SceneAsset
    ObjectTemplate,  // "template": an object template file, loads as ObjectTemplate
    AudioClip,       // "audio": a sound file (WAV, FLAC, Ogg), decoded in full
    SpriteAtlas,     // "atlas": a JSON of named rectangles over a PNG
    Material,        // "material": a JSON with a colour and an optional texture PNG
};

// The name used in catalogue.json ("scene", "template", "audio", "atlas", "material").
std::string_view assetTypeName(AssetType type);
std::optional<AssetType> assetTypeFromName(std::string_view name);
// For messages: "a scene", "an object template", "an audio clip", "a sprite atlas", "a material".
std::string_view assetTypeNoun(AssetType type);
// The asset type that loads as the C++ type, if any.
std::optional<AssetType> assetTypeOf(std::type_index type);

template <class T>
struct AssetTypeOf;
template <> struct AssetTypeOf<SceneAsset> { static constexpr AssetType value = AssetType::Scene; };
template <> struct AssetTypeOf<ObjectTemplate> { static constexpr AssetType value = AssetType::ObjectTemplate; };
template <> struct AssetTypeOf<AudioClip> { static constexpr AssetType value = AssetType::AudioClip; };
template <> struct AssetTypeOf<SpriteAtlas> { static constexpr AssetType value = AssetType::SpriteAtlas; };
template <> struct AssetTypeOf<Material> { static constexpr AssetType value = AssetType::Material; };

}  // namespace engine
