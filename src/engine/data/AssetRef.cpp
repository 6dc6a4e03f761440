/*
 * Converts asset references to and from JSON once for every asset type, reaching the typed field
 * through the virtual key(), point() and assetType().
 */
#include "engine/data/AssetRef.h"

#include "engine/data/FieldJson.h"

namespace engine {

Json AssetRefFieldType::write(const void* v) const {
    const std::string* k = key(v);
    return k ? Json{{"asset", *k}} : Json(nullptr);
}

void AssetRefFieldType::read(void* v, const Json& j, ReadContext& ctx) const {
    if (j.is_null()) {
        point(v, "");
        return;
    }
    if (!j.is_object() || j.size() != 1 || !j.contains("asset") || !j["asset"].is_string())
        detail::wrongType("{\"asset\": \"key\"} or null", j);
    std::string k = j["asset"].get<std::string>();
    // An empty key skips the check and unsets the reference, as null does.
    if (!k.empty()) ctx.checkAssetKey(k, assetType());
    point(v, std::move(k));
}

}  // namespace engine
