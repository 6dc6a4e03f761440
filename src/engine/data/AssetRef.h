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
#include <typeindex>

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

// The JSON side, once for every asset type (AssetRef.cpp).
struct AssetRefFieldType : FieldType {
    Json write(const void* v) const override;
    void read(void* v, const Json& j, ReadContext& ctx) const override;

protected:
    // The key, or null when the reference is not set.
    virtual const std::string* key(const void* v) const = 0;
    // Points the reference at key (empty: unset).
    virtual void point(void* v, std::string key) const = 0;
    virtual std::type_index assetType() const = 0;
};

template <class T>
struct FieldTraits<AssetRef<T>> : AssetRefFieldType {
    std::string name() const override { return "asset reference to " + std::string(assetTypeName(AssetTypeOf<T>::value)); }
    void copy(void* dst, const void* src, const RemapTable&) const override {
        *static_cast<AssetRef<T>*>(dst) = AssetRef<T>(static_cast<const AssetRef<T>*>(src)->runtimeKey());
    }

protected:
    const std::string* key(const void* v) const override {
        auto& r = *static_cast<const AssetRef<T>*>(v);
        return r.isSet() ? &r.runtimeKey() : nullptr;
    }
    void point(void* v, std::string key) const override { *static_cast<AssetRef<T>*>(v) = AssetRef<T>(std::move(key)); }
    std::type_index assetType() const override { return typeid(T); }
};

}  // namespace engine
