#pragma once
// Field traits for assets loaded with the file that names them: a material
// or an audio clip field is {"asset": "key"} (null for none) and holds the
// shared, immutable asset. The asset's name is its catalogue key.

#include "engine/core/Reflect.h"

#include <memory>
#include <string>

namespace engine {

template <class T>
struct AssetFieldTraits : SimpleFieldType<std::shared_ptr<const T>> {
    explicit AssetFieldTraits(const char* kind) : kind_(kind) {}
    std::string name() const override { return kind_; }
    Json write(const void* v) const override {
        auto& a = *static_cast<const std::shared_ptr<const T>*>(v);
        return a ? Json{{"asset", a->name}} : Json(nullptr);
    }
    void read(void* v, const Json& j, ReadContext& ctx) const override {
        auto& out = *static_cast<std::shared_ptr<const T>*>(v);
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_object() || j.size() != 1 || !j.contains("asset") || !j["asset"].is_string())
            detail::wrongType("{\"asset\": \"key\"} or null", j);
        out = std::static_pointer_cast<const T>(ctx.resolveAsset(j["asset"].get<std::string>(), typeid(T)));
    }

private:
    const char* kind_;
};

}  // namespace engine
