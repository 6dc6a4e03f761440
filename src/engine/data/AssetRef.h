#pragma once
// AssetRef<T>: a field naming an asset the game loads itself, at run time,
// through the catalogue: "asset reference to an audio clip" is
// AssetRef<AudioClip>, a scene reference AssetRef<SceneAsset>. In files
// {"asset": "key"} or null; the loader checks that the key exists and has
// the right type, but loads nothing.
//
//   AssetHandle<SpriteAtlas> h = atlasReference.loadAsync(*catalogue);
//   ...
//   atlasReference.releaseAsset();   // gives back the last load

#include "engine/core/Reflect.h"
#include "engine/data/AssetCatalogue.h"

#include <string>

namespace engine {

template <class T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::string key) : key_(std::move(key)) {}

    // The catalogue key; empty when the field is not set.
    const std::string& runtimeKey() const { return key_; }
    bool isSet() const { return !key_.empty(); }

    // Starts a load of the key and keeps the handle for releaseAsset().
    AssetHandle<T> loadAsync(AssetCatalogue& catalogue) {
        handle_ = catalogue.load<T>(key_);
        return handle_;
    }
    // Releases the handle of the last loadAsync, if it is still valid.
    void releaseAsset() {
        if (handle_.isValid()) handle_.release();
        handle_ = {};
    }
    const AssetHandle<T>& handle() const { return handle_; }

    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.key_ == b.key_; }

private:
    std::string key_;
    AssetHandle<T> handle_;  // the last load; not copied with the field
};

template <class T>
struct FieldTraits<AssetRef<T>> : FieldType {
    std::string name() const override { return "asset reference to " + std::string(assetTypeName(AssetTypeOf<T>::value)); }
    void copy(void* dst, const void* src, const RemapTable&) const override {
        *static_cast<AssetRef<T>*>(dst) = AssetRef<T>(static_cast<const AssetRef<T>*>(src)->runtimeKey());
    }
    Json write(const void* v) const override {
        auto& r = *static_cast<const AssetRef<T>*>(v);
        return r.isSet() ? Json{{"asset", r.runtimeKey()}} : Json(nullptr);
    }
    void read(void* v, const Json& j, ReadContext& ctx) const override {
        auto& r = *static_cast<AssetRef<T>*>(v);
        if (j.is_null()) {
            r = AssetRef<T>();
            return;
        }
        if (!j.is_object() || j.size() != 1 || !j.contains("asset") || !j["asset"].is_string())
            detail::wrongType("{\"asset\": \"key\"} or null", j);
        std::string key = j["asset"].get<std::string>();
        if (!key.empty()) ctx.checkAssetKey(key, typeid(T));
        r = AssetRef<T>(std::move(key));
    }
};

}  // namespace engine
