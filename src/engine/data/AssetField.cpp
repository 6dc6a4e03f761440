/*
 * Converts a shared asset field to and from its JSON form, leaving the typed pointer work to the
 * virtual assetName, hold and assetType.
 */
#include "engine/data/AssetField.h"

#include "engine/data/FieldJson.h"

namespace engine {

Json AssetFieldType::write(const void* v) const {
    const std::string* name = assetName(v);
    return name ? Json{{"asset", *name}} : Json(nullptr);
}

void AssetFieldType::read(void* v, const Json& j, ReadContext& ctx) const {
    if (j.is_null()) {
        hold(v, nullptr);
        return;
    }
    // The size test also refuses extra entries beside "asset".
    if (!j.is_object() || j.size() != 1 || !j.contains("asset") || !j["asset"].is_string())
        detail::wrongType("{\"asset\": \"key\"} or null", j);
    hold(v, ctx.resolveAsset(j["asset"].get<std::string>(), assetType()));
}

}  // namespace engine
