#pragma once
// Field traits for assets loaded with the file that names them: a material
// or an audio clip field is {"asset": "key"} (null for none) and holds the
// shared, immutable asset. The asset's name is its catalogue key.

#include "engine/core/Reflect.h"

#include <memory>
#include <string>
#include <typeindex>

namespace engine {

// The JSON side, once for every asset type (AssetField.cpp).
struct AssetFieldType : FieldType {
    Json write(const void* v) const override;
    void read(void* v, const Json& j, ReadContext& ctx) const override;

protected:
    // The held asset's name, or null when there is none.
    virtual const std::string* assetName(const void* v) const = 0;
    virtual void hold(void* v, std::shared_ptr<const void> asset) const = 0;
    virtual std::type_index assetType() const = 0;
};

template <class T>
struct AssetFieldTraits : AssetFieldType {
    using P = std::shared_ptr<const T>;
    explicit AssetFieldTraits(const char* kind) : kind_(kind) {}
    std::string name() const override { return kind_; }
    void copy(void* dst, const void* src, const RemapTable&) const override {
        *static_cast<P*>(dst) = *static_cast<const P*>(src);
    }

protected:
    const std::string* assetName(const void* v) const override {
        auto& a = *static_cast<const P*>(v);
        return a ? &a->name : nullptr;
    }
    void hold(void* v, std::shared_ptr<const void> asset) const override {
        *static_cast<P*>(v) = std::static_pointer_cast<const T>(asset);
    }
    std::type_index assetType() const override { return typeid(T); }

private:
    const char* kind_;
};

}  // namespace engine
